# Lists the files of FOLDER in its manifest.txt, by which the game notices a missing asset as it starts.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE names FOLLOW_SYMLINKS RELATIVE "${FOLDER}"
     "${FOLDER}/*.json" "${FOLDER}/*.svg" "${FOLDER}/*.ttf" "${FOLDER}/*.wav")
list(JOIN names "\n" lines)
file(WRITE "${FOLDER}/manifest.txt" "${lines}\n")

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    // A refused start shows its box in a fresh run of the program, which here is this one. The box stays until a quit
    // signal ends it, as one that the player has not closed; one that outlives the signal says so.
    if (argc == 3 && argv[1] == std::string_view("--show-refusal")) {
        sleep(10);
        std::fputs("the box of the refused start outlived the quit\n", stderr);
        return 0;
    }
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

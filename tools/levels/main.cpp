/*
 * Command-line front end that sweeps levels for winning shots, draws them on contact sheets and
 * tests them against the rules. Run fills one set of options and hands it to the command that was
 * named, whose result becomes the exit code. Solving takes the levels one by one and gives the
 * threads to each sweep, while checking shares out the levels themselves and prints once all
 * reports are in.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "game/core/constants.h"
#include "game/playfield/ghost/ghost_damage_handler.h"
#include "levels/check.h"
#include "levels/sheet.h"
#include "levels/solve.h"

namespace authoring {
namespace {

// One set for all the commands, each of which reads just the fields it needs. The defaults in
// brackets in the help texts repeat these values by hand, so both have to change together.
struct Options {
    std::filesystem::path folder = support::AssetsFolder() / "levels";
    int jobs = static_cast<int>(std::thread::hardware_concurrency());
    std::vector<std::string> levels;

    std::vector<float> pulls{scenes::kFullPull, 1.4f};
    // Empty means that Solve picks the waits for each level by whether it has moving parts.
    std::vector<float> waits;
    float step = 0.5f;
    std::size_t top = 6;
    bool store = false;
    std::optional<float> near;

    std::filesystem::path sheetFolder;
    bool noSolutions = false;
    bool large = false;
    bool single = false;

    bool json = false;
};

std::string Describe(const Window& window) {
    const Outcome& outcome = window.outcome;
    return fmt::format("{:6.2f}°  width {:4.1f}°  bounces {:2}  {:4.1f} s  {}", window.middle.degrees,
                       window.widthDegrees, outcome.bounces, outcome.seconds,
                       outcome.touched.empty() ? "-" : fmt::format("{}", fmt::join(outcome.touched, " ")));
}

// The share of any wins is printed only on request, because it takes a sweep that follows shots
// beyond the time for three stars.
void Print(const Sweep& sweep, bool withAnyWin, std::size_t top) {
    fmt::print("pull {:g}, wait {:g} s: three stars {:.1f} %{}, {} windows\n", sweep.pull, sweep.wait,
               sweep.threeStarShare * 100, withAnyWin ? fmt::format(", any win {:.1f} %", sweep.winShare * 100) : "",
               sweep.windows.size());
    for (const Window& window : std::span(sweep.windows).first(std::min(top, sweep.windows.size()))) {
        fmt::print("  {}\n", Describe(window));
    }
}

// Returns false and leaves the file alone when no window was chosen. The refusals are cut to the
// same number as the printed windows.
bool Store(const Level& level, const std::vector<Sweep>& sweeps, const Options& options) {
    const Choice choice = ChooseSolution(level, sweeps, options.near);
    for (const auto& refusal : std::span(choice.refusals).first(std::min(options.top, choice.refusals.size()))) {
        fmt::print("passed over {}\n", refusal);
    }
    if (!choice.window) {
        fmt::print("NOT STORED: no window passes every rule\n");
        return false;
    }
    const Shot& shot = choice.window->middle;
    const std::filesystem::path path = LevelPath(level.number, options.folder);
    // Opening the stream empties the file, so the new text is built from the copy in memory. The
    // flush brings out a writing error while it can still be tested; in the destructor it would
    // pass unnoticed.
    if (!(std::ofstream(path) << WithSolution(level.text, shot) << std::flush)) {
        throw std::runtime_error("cannot write " + path.string());
    }
    fmt::print("stored pull {:g}, wait {:g} s: {}\n", shot.pull, shot.wait, Describe(*choice.window));
    return true;
}

// Sweeps every pull with every wait, so two pulls and four waits make eight sweeps. Layout faults
// and a winning straight shot are only printed; the result is false just when a solution was to be
// stored and none was chosen.
bool Solve(const Level& level, const Options& options) {
    fmt::print("== {} {}: budget {}, three stars within {:.1f} s, window of at least {:g}°\n", level.number, level.id,
               level.budget, static_cast<float>(level.allowanceSeconds) / kBestStars, LeastWindowDegrees(level.number));
    Bench bench;
    for (const std::string& fault : LayoutFaults(bench, level)) fmt::print("FAULT: {}\n", fault);

    std::vector<float> waits = options.waits;
    // Where nothing moves, the moment of release makes no difference, so one wait is enough.
    if (waits.empty()) waits = level.HasMovingParts() ? std::vector<float>{1, 1.5f, 2, 2.5f} : std::vector<float>{1};
    std::vector<Sweep> sweeps;
    for (const float pull : options.pulls) {
        for (const float wait : waits) {
            // Following every shot to its end is slow, and once is enough to see how forgiving the level is.
            const bool first = sweeps.empty();
            const auto patience = first ? Bench::Patience::WholeAllowance : Bench::Patience::WhileThreeStarsArePossible;
            sweeps.push_back(SweepDirections(level, pull, wait, options.step, patience, options.jobs));
            Print(sweeps.back(), first, options.top);
        }
    }
    // The direction from the ghost to the goal, tried at full pull and the first wait. The waits
    // were filled above, so there is a first one.
    const float straight = (level.file.goal - level.file.ghost).Degrees();
    if (bench.Play(level, {straight, scenes::kFullPull, waits.front()}).HasThreeStars()) {
        fmt::print("the straight shot wins three stars\n");
    }
    return !options.store || Store(level, sweeps, options);
}

bool RunSolve(const Options& options) {
    bool succeeded = true;
    for (const int number : SelectLevels(options.levels)) {
        // Solve stands on the left of the && so that it still runs for the remaining levels after
        // one has failed.
        succeeded = Solve(Level::Load(number, options.folder), options) && succeeded;
    }
    return succeeded;
}

// Levels without a file are left out, and only a selection with no file at all is an error. At the
// usual size, 45 levels found make pages of 20, 20 and 5. Each picture is named by the first and
// last level number on it, whatever gaps lie between.
bool RunSheet(const Options& options) {
    std::vector<Level> levels;
    for (const int number : SelectLevels(options.levels)) {
        if (exists(LevelPath(number, options.folder))) levels.push_back(Level::Load(number, options.folder));
    }
    if (levels.empty()) throw std::runtime_error("none of these levels is in " + options.folder.string());

    SheetStyle style{.solutions = !options.noSolutions};
    std::size_t perSheet = 20;
    if (options.large) {
        style = {380, 5, style.solutions};
        perSheet = 5;
    } else if (options.single) {
        style = {120, 20, style.solutions};
        perSheet = levels.size();
    }
    create_directories(options.sheetFolder);
    for (std::size_t first = 0; first < levels.size(); first += perSheet) {
        const auto page = std::span(levels).subspan(first, std::min(perSheet, levels.size() - first));
        const auto file =
            options.sheetFolder / fmt::format("levels_{:03}-{:03}.png", page.front().number, page.back().number);
        SaveSheet(page, style, file);
        fmt::print("{}\n", file.string());
    }
    return true;
}

void PrintJson(const std::vector<Report>& reports) {
    // Keeps four decimals. The float 0.2 becomes about 0.200000003 as a double; times 10,000 and
    // rounded it is 2000, which comes back as 0.2.
    const auto rounded = [](double value) { return std::round(value * 1e4) / 1e4; };
    auto array = nlohmann::ordered_json::array();
    for (const Report& report : reports) {
        // Pairs that each begin with a string make an object, and the ordered type keeps the keys
        // in this sequence. The faults aren't in it, as RunCheck prints them on their own.
        array.push_back({{"id", report.id},
                         {"stars", report.solution.stars},
                         {"bounces", report.solution.bounces},
                         {"seconds", rounded(report.solution.seconds)},
                         {"window_degrees", rounded(report.windowDegrees)},
                         {"margin_below_degrees", rounded(report.hand.belowDegrees)},
                         {"margin_above_degrees", rounded(report.hand.aboveDegrees)},
                         {"spare_seconds", rounded(report.hand.spareSeconds)},
                         {"winning_share", rounded(report.winningShare)},
                         {"straight_shot_wins", report.straightShotWins},
                         {"longest_attempt_seconds", rounded(report.longestAttemptSeconds)},
                         {"lost_at_rest", report.lostAtRest},
                         {"taken_while_moving", report.takenWhileMoving},
                         {"struck_at_rest", report.struckAtRest},
                         {"longest_still_seconds", rounded(report.longestStillSeconds)},
                         {"tutorial", report.tutorial}});
    }
    fmt::print("{}\n", array.dump(2));
}

void Print(const Report& report) {
    std::set<std::string> kinds;
    // Cuts a name at its number sign, so that x#1 and x#2 count once as x. A name without one
    // stays whole, since substr then runs to its end.
    for (const std::string& name : report.solution.touched) kinds.insert(name.substr(0, name.find('#')));
    fmt::print(
        "{:3} {} {:4}  stars {}  bounces {:2}  {:4.1f} s  window {:4.1f}°  hand -{:.2f}° +{:.2f}° spare {:4.2f} s  "
        "share {:4.1f} %  longest {:5.1f} s{}{}  touches: {}\n",
        report.number, report.id, report.faults.empty() ? "ok" : "FAIL", report.solution.stars, report.solution.bounces,
        report.solution.seconds, report.windowDegrees, report.hand.belowDegrees, report.hand.aboveDegrees,
        report.hand.spareSeconds, report.winningShare * 100, report.longestAttemptSeconds,
        report.straightShotWins ? "  straight" : "", report.tutorial ? "  tutorial" : "", fmt::join(kinds, " "));
}

void PrintSummary(const std::vector<Report>& reports, std::FILE* to) {
    constexpr std::size_t kShown = 3;
    // Sorts pointers, so the reports are neither moved nor copied. The stable sort leaves levels
    // that tie in the order of the reports.
    const auto firstFew = [&](auto order, auto describe) {
        std::vector<const Report*> sorted(reports.size());
        std::ranges::transform(reports, sorted.begin(), [](const Report& report) { return &report; });
        std::ranges::stable_sort(sorted, order);
        std::vector<std::string> shown;
        for (const Report* report : std::span(sorted).first(std::min(kShown, sorted.size()))) {
            shown.push_back(describe(*report));
        }
        return fmt::format("{}", fmt::join(shown, ", "));
    };
    // Measured against what each level asks for.
    const auto margin = [](const Report* report) { return report->windowDegrees - LeastWindowDegrees(report->number); };
    // The weaker side decides: 0.8° below and 0.3° above count as 0.3°.
    const auto handMargin = [](const Report* report) {
        return std::min(report->hand.belowDegrees, report->hand.aboveDegrees);
    };
    // Windows are ranked by what they have beyond their own minimum: 1.5° where 1° is asked for
    // comes before 3° where 2° is. A report that holds only an error takes part with zeros.
    fmt::print(
        to,
        "narrowest windows: {}\nnarrowest margins for a hand: {}\nleast time to spare: {}\nlargest winning shares: "
        "{}\nstraight shot wins: {}\n",
        firstFew([&](const Report* a, const Report* b) { return margin(a) < margin(b); },
                 [](const Report& report) {
                     return fmt::format("{} {:.1f}° of {:g}°", report.id, report.windowDegrees,
                                        LeastWindowDegrees(report.number));
                 }),
        firstFew([&](const Report* a, const Report* b) { return handMargin(a) < handMargin(b); },
                 [&](const Report& report) { return fmt::format("{} {:.2f}°", report.id, handMargin(&report)); }),
        firstFew([](const Report* a, const Report* b) { return a->hand.spareSeconds < b->hand.spareSeconds; },
                 [](const Report& report) { return fmt::format("{} {:.2f} s", report.id, report.hand.spareSeconds); }),
        firstFew([](const Report* a, const Report* b) { return a->winningShare > b->winningShare; },
                 [](const Report& report) { return fmt::format("{} {:.1f} %", report.id, report.winningShare * 100); }),
        std::ranges::count_if(reports, &Report::straightShotWins));
    const AttemptLengths lengths = MeasureAttempts(reports);
    // The marks of 10, 20 and 30 s are fixed in this text and the shares are taken by position, so
    // a change to kAttemptMarks has to be made here as well.
    fmt::print(to,
               "{} shots at full and half pull: over 10 s {:.2f} %, over 20 s {:.2f} %, over 30 s {:.2f} %, not over "
               "after {:.0f} s {}; longest {} in {}\n",
               lengths.shots, lengths.shareOver[0] * 100, lengths.shareOver[1] * 100, lengths.shareOver[2] * 100,
               Bench::kLongestWatch, lengths.unended, AttemptText(lengths.longestSeconds),
               lengths.longestLevel.empty() ? "-" : lengths.longestLevel);
    fmt::print(to,
               "lost at rest: {} of them, {} while the ghost still moved, {} within {:g} s of a contact; the longest "
               "still wait {:.2f} s in {}\n",
               lengths.lostAtRest, lengths.takenWhileMoving, lengths.struckAtRest,
               game::GhostDamageHandler::kRestCheckSeconds, lengths.longestStillSeconds,
               lengths.longestStillLevel.empty() ? "-" : lengths.longestStillLevel);
}

bool RunCheck(const Options& options) {
    const std::vector<int> numbers = SelectLevels(options.levels);
    // Sized beforehand, so that each job writes to its own element without a lock and the reports
    // stay in level order whichever job ends first.
    std::vector<Report> reports(numbers.size());
    InParallel(numbers.size(), options.jobs, [&](Bench& bench, std::size_t i) {
        // Caught inside the job, an error in one level becomes that level's only fault and the
        // others are still checked. The command fails all the same.
        try {
            reports[i] = Check(bench, Level::Load(numbers[i], options.folder));
        } catch (const std::exception& error) {
            reports[i] = {.number = numbers[i], .id = game::Constants::LevelIds::Of(numbers[i])};
            reports[i].faults.emplace_back(error.what());
        }
    });

    std::vector<std::string> faults;
    for (const Report& report : reports) {
        if (!options.json) Print(report);
        for (const std::string& fault : report.faults) faults.push_back(report.id + ": " + fault);
    }
    if (options.json) PrintJson(reports);
    // With --json, standard output carries nothing but the array, so that another program can
    // parse it; the summary and the faults go to standard error.
    PrintSummary(reports, options.json ? stderr : stdout);
    std::ranges::move(CollectionFaults(reports), std::back_inserter(faults));
    for (const std::string& fault : faults) fmt::print(options.json ? stderr : stdout, "{}\n", fault);
    return faults.empty();
}

int Run(int argc, char** argv) {
    constexpr auto kLevelsHelp = "Levels, as in l_ab, 7, 11-20 or l_aa-l_aj";
    Options options;
    CLI::App app("Plays Mire Lantern's levels headless, through real touches.");
    // Fallthrough lets the common options also stand after the subcommand's name, as in "check -j
    // 4". Subcommands take the setting over when they are added, so it has to come first.
    app.require_subcommand(1)->fallthrough();
    app.add_option("--levels", options.folder, "The folder of the level files")->check(CLI::ExistingDirectory);
    app.add_option("-j,--jobs", options.jobs, "Threads to use")->check(CLI::Range(1, 256));

    CLI::App* solve = app.add_subcommand("solve", "Sweep direction, pull and wait, and print the winning windows");
    // Required here, while the other commands take no names to mean every level.
    solve->add_option("ID", options.levels, kLevelsHelp)->required();
    solve->add_option("--pull", options.pulls, "Pulls to try [2,1.4]")
        ->delimiter(',')
        ->check(CLI::Range(0.4f, scenes::kFullPull));
    solve->add_option("--wait", options.waits, "Waits to try [1, or 1,1.5,2,2.5 where things move]")
        ->delimiter(',')
        ->check(CLI::Range(0.f, 30.f));
    solve->add_option("--step", options.step, "Degrees between shots [0.5]")->check(CLI::Range(0.01f, 10.f));
    solve->add_option("--top", options.top, "Windows to print for each pull and wait [6]");
    auto* store = solve->add_flag("--store", options.store, "Write the best window that passes every rule to the file");
    solve->add_option("--near", options.near, "Store the window at this direction")->needs(store);

    CLI::App* sheet = app.add_subcommand("sheet", "Draw contact sheets, with the path of each stored solution");
    sheet->add_option("DIR", options.sheetFolder, "Where the pictures go")->required();
    sheet->add_option("ID", options.levels, kLevelsHelp);
    sheet->add_flag("--no-solutions", options.noSolutions, "Draw the levels only");
    auto* large = sheet->add_flag("--large", options.large, "Five large levels a sheet, and not twenty");
    sheet->add_flag("--single", options.single, "All levels on one sheet")->excludes(large);

    CLI::App* check = app.add_subcommand("check", "Replay the stored solutions and test every rule");
    check->add_option("ID", options.levels, kLevelsHelp);
    check->add_flag("--json", options.json, "Print the measurements as JSON, and the faults as errors");

    // On --help or a bad argument the macro returns from Run, so past this line exactly one
    // subcommand has been parsed.
    CLI11_PARSE(app, argc, argv);
    const auto command = *solve ? RunSolve : *sheet ? RunSheet : RunCheck;
    return command(options) ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace authoring

int main(int argc, char** argv) {
    // Errors that end the whole run arrive here, such as an unknown level name or, outside the
    // check, a level that can't be read. The exit code is the same as for a check that found
    // faults.
    try {
        return authoring::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mire-levels: %s\n", error.what());
        return EXIT_FAILURE;
    }
}

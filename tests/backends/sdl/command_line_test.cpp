// The program's command line. The program's sources are not a library, so this test
// compiles the parser in.
#include "app/command_line.cpp"  // NOLINT(bugprone-suspicious-include)

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one run of the parser gave back, with the text it wrote to each stream.
struct Parsed {
    ParseResult result;
    std::string out;
    std::string err;
};

// Puts the program's name in front, as main would receive it, and passes a made-up key list that
// the help test looks for. The array has no null pointer at its end, so the parser must go by the
// count.
Parsed Parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv{"quorvane"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::ostringstream out, err;
    Parsed p;
    p.result = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, "Keys:\n  H  hint\n");
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(CommandLine, NoArgumentsPlaysANewDealInA1280By800Window) {
    const Parsed p = Parse({});
    ASSERT_TRUE(p.result.run);
    const AppOptions& o = p.result.options;
    // An unset seed is kept apart from seed 0, which a player may ask for.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 800);
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_TRUE(o.measure.empty());
    EXPECT_FALSE(o.theme.has_value());
    EXPECT_FALSE(o.hand.has_value());
}

TEST(CommandLine, VersionPrintsTheProgramsNameAndVersion) {
    const Parsed p = Parse({"--version"});
    EXPECT_FALSE(p.result.run);
    EXPECT_EQ(p.result.exitCode, 0);
    EXPECT_EQ(p.out, std::string("quorvane ") + QUORVANE_VERSION + "\n");
}

TEST(CommandLine, HelpListsEveryOptionAndTheKeys) {
    const Parsed p = Parse({"--help"});
    EXPECT_FALSE(p.result.run);
    EXPECT_EQ(p.result.exitCode, 0);
    std::vector<std::string> lines;
    std::istringstream text(p.out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Each option on one line of its own, with its description beside it.
    for (const std::string option : {"--help", "--version", "--seed", "--size", "--fullscreen", "--mute", "--theme",
                                     "--hand", "--screenshot", "--moment", "--software-renderer", "--verbose",
                                     "--measure", "--measure-seconds", "--write-icons"}) {
        int found = 0;
        for (const std::string& line : lines) {
            // An option counts as listed only if it starts within the first six columns, so a
            // mention inside another option's description is passed over. The check for a
            // following '-' keeps --measure from matching the line of --measure-seconds.
            const size_t at = line.find(option);
            if (at == std::string::npos || at > 5 || (line.size() > at + option.size() && line[at + option.size()] == '-'))
                continue;
            ++found;
            EXPECT_GT(line.size(), 40u) << "no description beside " << option << ": " << line;
        }
        // Exactly one: zero means the help forgot the option, two that it is listed twice.
        EXPECT_EQ(found, 1) << option;
    }
    EXPECT_NE(p.out.find("H  hint"), std::string::npos);
}

TEST(CommandLine, EveryOptionIsRead) {
    // Theme and hand are given in mixed case on purpose: they come back in lower case.
    const Parsed p = Parse({"--seed", "42", "--size", "800x1280", "--fullscreen", "--mute", "--theme", "Candy",
                            "--hand", "LEFT", "--software-renderer", "--verbose"});
    ASSERT_TRUE(p.result.run) << p.err;
    const AppOptions& o = p.result.options;
    // Comparing the optional with a value also fails when it is empty, so no separate check is
    // needed.
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 1280);
    // Tells a size that was asked for from the default one, which the numbers alone could not.
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.theme, "candy");
    EXPECT_EQ(o.hand, "left");
    EXPECT_TRUE(o.softwareRenderer);
    EXPECT_TRUE(o.verbose);
}

TEST(CommandLine, SeedsSpanSixtyFourBits) {
    EXPECT_EQ(Parse({"--seed", "0"}).result.options.seed, 0u);
    // The largest value 64 bits hold; one more is refused in the bad arguments below.
    EXPECT_EQ(Parse({"--seed", "18446744073709551615"}).result.options.seed, UINT64_MAX);
}

TEST(CommandLine, ScreenshotTakesAMoment) {
    const Parsed p = Parse({"--screenshot", "frame.png", "--moment", "mode"});
    ASSERT_TRUE(p.result.run) << p.err;
    EXPECT_EQ(p.result.options.screenshot, "frame.png");
    EXPECT_EQ(p.result.options.moment, "mode");
    // Without --moment a screenshot falls back to "dealt".
    EXPECT_EQ(Parse({"--screenshot", "frame.png"}).result.options.moment, "dealt");
}

TEST(CommandLine, MeasurementsTakeAKindAndALength) {
    const Parsed p = Parse({"--measure", "idle", "--measure-seconds", "3"});
    ASSERT_TRUE(p.result.run) << p.err;
    EXPECT_EQ(p.result.options.measure, "idle");
    EXPECT_DOUBLE_EQ(p.result.options.measureSeconds, 3.0);
}

TEST(CommandLine, BadArgumentsAreRefusedWithAMessage) {
    struct Case {
        // Only a view of the words. The arrays behind it live as long as the cases array that is
        // initialized with them in place; a Case returned from a function would be left pointing
        // at nothing.
        std::initializer_list<const char*> args;
        // Text the error must contain: the option at fault or, for a size, what is wrong with it.
        const char* mentions;
    };
    // Besides malformed values, these cover options that depend on or exclude each other: --moment
    // needs --screenshot, and of --screenshot, --measure and --write-icons no two go together.
    const Case cases[] = {
        {{"--size", "abc"}, "WIDTHxHEIGHT"},
        {{"--size", "0x0"}, "out of range"},
        {{"--size", "100000x800"}, "out of range"},
        {{"--size", "1280x"}, "WIDTHxHEIGHT"},
        {{"--size", "-1280x800"}, "WIDTHxHEIGHT"},
        {{"--size", "1280.5x800"}, "WIDTHxHEIGHT"},
        {{"--seed", "many"}, "--seed"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},  // one past 64 bits
        {{"--theme", "neon"}, "--theme"},
        {{"--hand", "both"}, "--hand"},
        {{"--moment", "mode"}, "--screenshot"},  // a moment needs a screenshot
        {{"--screenshot", "a.png", "--moment", "won"}, "--moment"},
        {{"--screenshot", "a.png", "--measure", "idle"}, "--measure"},
        {{"--measure", "everything"}, "--measure"},
        {{"--screenshot", "a.png", "--write-icons", "icons"}, "--write-icons"},
        {{"--write-icons", "icons", "--measure", "startup"}, "--measure"},
        {{"--measure", "idle", "--measure-seconds", "0"}, "--measure-seconds"},
        {{"--no-such-option"}, "--no-such-option"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        // The command line put back together, so that a failure says which case it was.
        std::string shown;
        for (const char* a : c.args) shown += std::string(a) + " ";
        EXPECT_FALSE(p.result.run) << shown;
        // Bad usage exits with 2, while --help and --version also stop the run but exit with 0.
        EXPECT_EQ(p.result.exitCode, 2) << shown;
        EXPECT_NE(p.err.find(c.mentions), std::string::npos) << shown << "-> " << p.err;
    }
}

TEST(WindowSize, AcceptsSidesWithinTheLimits) {
    struct Case {
        const char* text;
        int width, height;
    };
    // Both limits, 200 and 8192, are themselves allowed, and the x may be a capital. Leading zeros
    // do not mean octal: 0640 is 640, not 416.
    const Case cases[] = {{"1280x800", 1280, 800}, {"800X1280", 800, 1280}, {"200x200", 200, 200},
                          {"8192x8192", 8192, 8192}, {"0640x0480", 640, 480}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        std::string error;
        ASSERT_TRUE(ParseWindowSize(c.text, w, h, error)) << c.text << ": " << error;
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(h, c.height) << c.text;
    }
}

TEST(WindowSize, RefusesAnythingElseAndLeavesTheSizeAlone) {
    // Includes sides just past each limit (199 and 8193), signs, spaces, a third number, and a
    // width too large for a 32-bit int.
    for (const char* text : {"", "x", "1280", "1280x", "x800", "199x800", "1280x8193", "12 80x800", "1280x800x2",
                             "+1280x800", "1280x-800", "9999999999x800"}) {
        // Neither value could come from an accepted size, so a partial write would show: in
        // "1280x8193" the width is good, yet it must not be stored once the height fails.
        int w = 1, h = 2;
        std::string error;
        EXPECT_FALSE(ParseWindowSize(text, w, h, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(w, 1) << text;
        EXPECT_EQ(h, 2) << text;
    }
}

}  // namespace

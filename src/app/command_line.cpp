/*
 * Turns argv into AppOptions, or into an exit code when the program should not go on. CLI11
 * handles the names, the fixed choices and the options that need or exclude each other, writing
 * most values straight into the result. The size and the seed arrive as text and go through the
 * stricter parsers here after CLI11 has finished. The result's run flag stays false until every
 * check has passed, so each early return means exit.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdint>

namespace {
// Digits only, at most six of them (no sign, no spaces, no overflow).
bool ParseSide(const std::string& text, int& value) {
    // Six digits give at most 999999, which fits an int. The caller checks the real range.
    if (text.empty() || text.size() > 6) return false;
    value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}
// A deal number: digits only, within 64 bits. (CLI11 would wrap "-3" round to a huge one.)
bool ParseSeed(const std::string& text, uint64_t& seed) {
    // The largest 64-bit value has 20 digits, so longer text is refused, even when it is only
    // padded with zeros.
    if (text.empty() || text.size() > 20) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests value * 10 + digit against the limit without computing it, since the sum itself
        // would wrap. After 1844674407370955161 a final 5 is accepted, being exactly UINT64_MAX,
        // and a final 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    // Written only on success, so a refused text leaves the caller's seed as it was.
    seed = value;
    return true;
}
// Help with one line per option: the name and its argument, no validator notes.
class OneLineFormatter : public CLI::Formatter {
public:
    OneLineFormatter() { column_width(34); }
    std::string make_option_opts(const CLI::Option* option) const override {
        // The type name comes with the validators' notes after a colon.
        const std::string type = option->get_type_name();
        // Without a colon, find gives npos and substr keeps the whole name. Flags have no type
        // name and get nothing.
        return type.empty() ? std::string() : " " + type.substr(0, type.find(':'));
    }
};
}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& error) {
    const size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    // Splits at the first x: "1280x800" gives 1280 and 800. A second x lands in the height's text
    // and fails as a non-digit; a missing side is empty and fails too.
    if (x == std::string::npos || !ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) {
        error = "expected WIDTHxHEIGHT in pixels, such as 1280x800, not '" + text + "'";
        return false;
    }
    if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
        error = text + " is out of range: each side must be " + std::to_string(kMinSide) + " to " +
                std::to_string(kMaxSide) + " pixels";
        return false;
    }
    // The sides are handed over together, after both have passed, so a failure leaves width and
    // height unchanged.
    width = w;
    height = h;
    return true;
}

ParseResult ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                             const std::string& keysHelp) {
    ParseResult result;
    // A reference into the result: what CLI11 stores through it is already in what gets returned.
    AppOptions& o = result.options;
    CLI::App app{"Quorvane: Klondike patience.", "quorvane"};
    app.set_version_flag("--version", std::string("quorvane ") + QUORVANE_VERSION, "Print the version and exit");
    app.formatter(std::make_shared<OneLineFormatter>());
    app.get_option("--help")->description("Print this help and exit");
    if (!keysHelp.empty()) app.footer(keysHelp);

    // These strings must outlive app.parse, because the options added below keep references to
    // them.
    std::string seed, size, theme, hand;
    auto* seedOption = app.add_option("--seed", seed, "Deal number N: the same N gives the same deal again")
                           ->type_name("N");
    auto* sizeOption = app.add_option("--size", size, "Window or screenshot size in pixels (1280x800)")
                           ->type_name("WxH");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 switches)");
    app.add_flag("--mute", o.mute, "No sound and no music");
    auto* themeOption = app.add_option("--theme", theme, "Table theme (kept as the game's setting)")
                            ->check(CLI::IsMember({"default", "candy"}, CLI::ignore_case))
                            ->type_name("default|candy");
    auto* handOption = app.add_option("--hand", hand, "Layout for this hand (kept as the game's setting)")
                           ->check(CLI::IsMember({"left", "right"}, CLI::ignore_case))
                           ->type_name("left|right");
    auto* shot = app.add_option("--screenshot", o.screenshot, "Write a PNG of one frame to FILE, without a window")
                     ->type_name("FILE");
    app.add_option("--moment", o.moment, "Screenshot at the start, the choice of the mode, or the deal")
        ->check(CLI::IsMember({"start", "mode", "dealt"}, CLI::ignore_case))
        ->type_name("start|mode|dealt")
        ->needs(shot);
    auto* icons = app.add_option("--write-icons", o.iconsFolder,
                                 "Write the game's icons as an icon theme (hicolor/NxN/apps) into FOLDER")
                      ->type_name("FOLDER")
                      ->excludes(shot);
    app.add_flag("--software-renderer", o.softwareRenderer, "Draw without the graphics card");
    app.add_flag("--verbose", o.verbose, "Print the game's information messages too");
    // Together with the exclusion on --write-icons, this lets a run have at most one of a
    // screenshot, an icon export and a measurement.
    auto* measure = app.add_option("--measure", o.measure, "Print the figures of a run and exit")
                        ->check(CLI::IsMember({"startup", "idle", "hint", "mode", "flight"}, CLI::ignore_case))
                        ->type_name("startup|idle|hint|mode|flight")
                        ->excludes(shot)
                        ->excludes(icons);
    app.add_option("--measure-seconds", o.measureSeconds, "Length of the idle, hint, mode and flight measurements (10)")
        ->check(CLI::Range(0.5, 600.0))
        ->type_name("SECONDS")
        ->needs(measure);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and the version also arrive as exceptions, with code 0. CLI11's various error codes
        // all become 2, the same code the size and seed errors below use.
        const int code = app.exit(e, out, err);
        result.exitCode = code == 0 ? 0 : 2;
        return result;
    }

    // An option tests true only when it was given, so an absent --size keeps the default width and
    // height and leaves sizeGiven false.
    if (*sizeOption) {
        std::string error;
        if (!ParseWindowSize(size, o.width, o.height, error)) {
            err << "--size: " << error << "\nRun with --help for more information.\n";
            result.exitCode = 2;
            return result;
        }
        o.sizeGiven = true;
    }
    if (*seedOption) {
        uint64_t value = 0;
        if (!ParseSeed(seed, value)) {
            err << "--seed: expected a whole number from 0 to " << UINT64_MAX << ", not '" << seed
                << "'\nRun with --help for more information.\n";
            result.exitCode = 2;
            return result;
        }
        o.seed = value;
    }
    // The choices are accepted in any case, but ApplyGameSettings compares with lower-case "candy"
    // and "right", so "Candy" has to be lowered first.
    if (*themeOption) o.theme = CLI::detail::to_lower(theme);
    if (*handOption) o.hand = CLI::detail::to_lower(hand);
    o.moment = CLI::detail::to_lower(o.moment);
    o.measure = CLI::detail::to_lower(o.measure);
    result.run = true;
    return result;
}

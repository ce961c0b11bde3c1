#pragma once
// The program's command line: what the player asked for, checked, with a clear message for
// anything that does not make sense.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

struct AppOptions {
    std::optional<uint64_t> seed;  // none: a new deal every run
    int width = 1280;
    int height = 800;
    bool sizeGiven = false;
    bool fullscreen = false;
    bool mute = false;
    bool verbose = false;
    bool softwareRenderer = false;

    std::optional<std::string> theme;  // "default" or "candy"
    std::optional<std::string> hand;   // "left" or "right"

    std::string screenshot;  // the PNG to write without a window; empty: play in a window
    std::string moment = "dealt";

    std::string iconsFolder;  // --write-icons: write the icon theme's pictures there and exit

    std::string measure;  // "startup", "idle", "hint", "mode" or "flight"; empty: play
    double measureSeconds = 10;
};

struct ParseResult {
    bool run = false;  // false: exit at once with exitCode (help, version, or an error)
    int exitCode = 0;
    AppOptions options;
};

// Parses argv. Help and the version go to out, errors to err. keysHelp is printed under
// the options of --help.
ParseResult ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                             const std::string& keysHelp = {});

// "WIDTHxHEIGHT" with each side from kMinSide to kMaxSide pixels. False with the reason
// in error otherwise.
constexpr int kMinSide = 200;
constexpr int kMaxSide = 8192;
bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& error);

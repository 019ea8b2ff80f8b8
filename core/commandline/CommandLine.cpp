#include "core/commandline/CommandLine.h"

#include <array>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/clicklist/RunSettings.h"
#include "core/text/Text.h"

namespace pressark::commandline {

namespace {

// The values index parse's array of given options, which has as many places as kOptions has rows.
// They must therefore run from 0 without gaps, with one row for each; an Id beyond the rows would
// index past the end.
enum class Id {
    Help,
    Version,
    Play,
    Repeats,
    From,
    SpreadDelay,
    SpreadPosition,
    Hold,
    For,
    Start,
    Stop,
    Capture,
    Backend
};

struct Option {
    Id id;
    const char* name;       // after "--"
    const char* shortName;  // after "-", or nullptr
    const char* valueName;  // the value it takes, or nullptr
    const char* description;
};

constexpr std::array kOptions{
    Option{Id::Help, "help", "h", nullptr, "Displays this help."},
    Option{Id::Version, "version", "v", nullptr, "Displays the version (-V too)."},
    Option{Id::Play, "play", nullptr, "FILE", "Plays a click list file with no window."},
    Option{Id::Repeats, "repeats", nullptr, "N",
           "With --play: plays the list N times, or until stopped with \"forever\"."},
    Option{Id::From, "from", nullptr, "ROW", "With --play: starts at row ROW (1 is the first)."},
    Option{Id::SpreadDelay, "spread-delay", nullptr, "N",
           "With --play: each delay is drawn at random within N ms either side of the list's."},
    Option{Id::SpreadPosition, "spread-position", nullptr, "N",
           "With --play: each click lands at random within N pixels either side of its X and "
           "Y, on the screen."},
    Option{Id::Hold, "hold", nullptr, "MS", "With --play: holds each button down MS ms."},
    Option{Id::For, "for", nullptr, "DURATION",
           "With --play: ends the run after DURATION (90s, 5m, 1h, 0.5m), with exit code 0."},
    Option{Id::Start, "start", nullptr, nullptr, "Starts a run in the running Pressark."},
    Option{Id::Stop, "stop", nullptr, nullptr, "Stops the run of the running Pressark."},
    Option{Id::Capture, "capture", nullptr, nullptr,
           "Starts or stops a capture in the running Pressark."},
    Option{Id::Backend, "backend", nullptr, "NAME",
           "Plays through x11 (XTest; in a Wayland session it reaches X applications through "
           "XWayland only), wayland (the compositor's virtual pointer), portal (the desktop's "
           "RemoteDesktop portal, as on GNOME) or kde (KWin's fake input). By default the "
           "session decides."},
};

bool offered(const Option& o, const Flavour& flavour) {
    // Both find and helpText ask this, so an option that is not offered is missing from the help
    // and is reported as unknown when given.
    return o.id != Id::Backend || flavour.backendOption;
}

// The option an argument names (without its "=value"); nullptr when none.
const Option* find(std::string_view argument, const Flavour& flavour) {
    for (const Option& o : kOptions) {
        if (!offered(o, flavour)) continue;
        if (argument == std::string("--") + o.name) return &o;
        if (o.shortName && argument == std::string("-") + o.shortName) return &o;
        if (o.id == Id::Help && argument == "-?") return &o;
        if (o.id == Id::Help && flavour.slashHelp && argument == "/?") return &o;
        if (o.id == Id::Version && argument == "-V") return &o;
    }
    return nullptr;
}

// Qt's options that take a value, and those that take none. Qt reads them in either of its
// forms, "-style X" and "-style=X", and "--style" as "-style".
constexpr std::array<std::string_view, 12> kQtValueOptions{
    "style",         "stylesheet", "platform",        "platformpluginpath",
    "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon",
    "qwindowtitle",  "display",    "geometry",        "session"};
constexpr std::array<std::string_view, 5> kQtFlagOptions{"reverse", "widgetcount", "nograb",
                                                         "dograb", "qwindowalpha"};

// How many arguments a Qt option at arguments[i] takes up (itself and its value), or 0 when
// it is none of Qt's.
std::size_t qtOptionLength(const std::vector<std::string>& arguments, std::size_t i) {
    std::string_view word = arguments[i];
    word.remove_prefix(word.rfind("--", 0) == 0 ? 2 : 1);
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    for (const std::string_view q : kQtFlagOptions)
        if (name == q && equals == std::string_view::npos) return 1;
    for (const std::string_view q : kQtValueOptions)
        if (name == q) return equals != std::string_view::npos || i + 1 >= arguments.size() ? 1 : 2;
    return 0;
}

// The description at the column after the names, its words wrapped to 79 columns.
void appendWrapped(std::string& out, std::string_view text, std::size_t column) {
    // The caller has already filled the line up to column, so the first word follows without a
    // space.
    std::size_t at = column;
    bool first = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // The 1 is the space before the word. From column 70 a word of 8 ends at 79 and stays; one
        // of 9 goes to the next line. A line's first word is placed whatever its length, so a very
        // long word cannot hold up the loop.
        if (!first && at + 1 + word.size() > 79) {
            out += '\n';
            out.append(column, ' ');
            at = column;
            first = true;
        }
        if (!first) {
            out += ' ';
            ++at;
        }
        out += word;
        at += word.size();
        first = false;
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    out += '\n';
}

std::string helpText(const Flavour& flavour) {
    std::string out = std::string("Usage: ") + kProgram + " [options] [FILE]\n";
    appendWrapped(out,
                  "Ombrix Pressark, a mouse auto-clicker: plays a list of clicks against the real "
                  "pointer, records clicks, and drives both with global hotkeys. Without options "
                  "it opens its window, or brings the running one to the front; given a FILE, "
                  "the window loads it as Load from file does.",
                  0);
    out += "\nOptions:\n";
    constexpr std::size_t kColumn = 20;
    for (const Option& o : kOptions) {
        if (!offered(o, flavour)) continue;
        std::string names = "  ";
        if (o.shortName) names += std::string("-") + o.shortName + ", ";
        names += std::string("--") + o.name;
        if (o.valueName) names += std::string(" ") + o.valueName;
        out += names;
        if (names.size() + 2 > kColumn) {
            out += '\n';
            out.append(kColumn, ' ');
        } else {
            out.append(kColumn - names.size(), ' ');
        }
        appendWrapped(out, o.description, kColumn);
    }
    if (flavour.slashHelp) appendWrapped(out, "\n/? displays this help too.", 0);
    if (flavour.qtOptions)
        appendWrapped(out,
                      "\nQt's own options, such as -style NAME, -platform NAME and -reverse, go "
                      "to Qt when the window starts.",
                      0);
    return out;
}

Exit mistake(const std::string& text) {
    // The message goes into the third field of Exit, while help and version fill the second.
    return Exit{kExitUsage, {}, errorLine(text)};
}

std::string seeHelp() {
    return std::string(" (") + kProgram + " --help lists the options).";
}

}  // namespace

std::variant<Options, Exit> parse(const std::vector<std::string>& arguments,
                                  const Flavour& flavour) {
    // An option given twice counts once; the last value holds.
    std::array<std::optional<std::string>, kOptions.size()> given;
    std::vector<std::string> files;  // the arguments that are not options
    bool optionsEnded = false;       // after "--" none is
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (!(flavour.slashHelp && argument == "/?")) {
                files.push_back(argument);
                continue;
            }
        }
        if (!optionsEnded && flavour.qtOptions && !find(argument, flavour))
            if (const std::size_t length = qtOptionLength(arguments, i)) {
                i += length - 1;
                continue;
            }
        const std::size_t equals =
            argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const Option* option = find(name, flavour);
        if (!option) return mistake("unknown option \"" + name + "\"" + seeHelp());
        std::string value;
        if (option->valueName) {
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return mistake(name + " needs its value: " + name + " " + option->valueName + ".");
            }
        } else if (equals != std::string::npos) {
            return mistake(name + " takes no value.");
        }
        given[static_cast<std::size_t>(option->id)] = value;
    }
    const auto isSet = [&](Id id) { return given[static_cast<std::size_t>(id)].has_value(); };
    const auto valueOf = [&](Id id) { return given[static_cast<std::size_t>(id)].value_or(""); };

    if (isSet(Id::Help)) return Exit{0, helpText(flavour), {}};
    if (isSet(Id::Version))
        return Exit{0, std::string(kProgram) + " " + flavour.version + "\n", {}};

    Options options;
    int remotes = 0;
    for (const auto& [id, word] : {std::pair{Id::Start, kStart}, std::pair{Id::Stop, kStop},
                                   std::pair{Id::Capture, kCapture}})
        if (isSet(id)) {
            options.remote = word;
            ++remotes;
        }
    if (remotes > 1 || (remotes == 1 && isSet(Id::Play)))
        return mistake("give one of --play, --start, --stop and --capture.");
    if (!isSet(Id::Play) && (isSet(Id::Repeats) || isSet(Id::From)))
        return mistake("--repeats and --from go with --play.");
    for (const Option& o : kOptions)
        if ((o.id == Id::SpreadDelay || o.id == Id::SpreadPosition || o.id == Id::Hold ||
             o.id == Id::For) &&
            isSet(o.id) && !isSet(Id::Play))
            return mistake(std::string("--") + o.name + " goes with --play.");
    if (isSet(Id::Play)) {
        options.playFile = valueOf(Id::Play);
        if (options.playFile->empty()) return mistake("--play needs a file name, not \"\".");
    }
    // The window opens one file; --play and the commands take none beside theirs.
    if (!files.empty() && (isSet(Id::Play) || remotes > 0 || files.size() > 1))
        return mistake("unexpected argument \"" + files.back() + "\"" + seeHelp());
    if (!files.empty()) {
        if (files.front().empty()) return mistake("the file to open has no name (\"\").");
        options.openFile = files.front();
    }
    options.backend = valueOf(Id::Backend);
    if (isSet(Id::Backend) && options.backend != "x11" && options.backend != "wayland" &&
        options.backend != "portal" && options.backend != "kde")
        return mistake("--backend takes x11, wayland, portal or kde, not \"" + options.backend +
                       "\".");
    if (valueOf(Id::Repeats) == "forever") {
        options.untilStopped = true;
        given[static_cast<std::size_t>(Id::Repeats)].reset();
    }
    if (isSet(Id::For)) {
        const std::string quoted = "\"" + valueOf(Id::For) + "\".";
        const clicklist::DurationReading read = clicklist::readDuration(valueOf(Id::For));
        switch (read.fault) {
            case clicklist::DurationFault::None:
                options.timeLimitSeconds = read.seconds;
                break;
            case clicklist::DurationFault::TooLong:
                return mistake("--for takes at most 10 years (" +
                               clicklist::formatDuration(clicklist::kMaxDurationSeconds) +
                               "), not " + quoted);
            case clicklist::DurationFault::NotWholeSeconds:
                return mistake("--for takes whole seconds, not " + quoted);
            case clicklist::DurationFault::NotADuration:
                return mistake("--for takes a duration such as 90s, 5m or 1h, not " + quoted);
        }
    }
    // The run settings take their values by the file's rule.
    for (const auto& [id, least, name, setting] :
         {std::tuple{Id::Repeats, 0, "repeats", false}, std::tuple{Id::From, 1, "from", false},
          std::tuple{Id::SpreadDelay, 0, "spread-delay", true},
          std::tuple{Id::SpreadPosition, 0, "spread-position", true},
          std::tuple{Id::Hold, 0, "hold", true}}) {
        if (!isSet(id)) continue;
        const auto n =
            setting ? clicklist::parseNonNegative(valueOf(id)) : text::tryParseInt(valueOf(id));
        if (!n || *n < least)
            return mistake(std::string("--") + name + " takes a whole number of " +
                           text::formatInt(least) + " or more, not \"" + valueOf(id) + "\".");
        switch (id) {
            case Id::Repeats:
                options.repeats = n;
                break;
            case Id::From:
                options.from = n;
                break;
            case Id::SpreadDelay:
                options.delaySpreadMs = n;
                break;
            case Id::SpreadPosition:
                options.positionSpreadPx = n;
                break;
            default:
                options.holdMs = n;
                break;
        }
    }
    return options;
}

}  // namespace pressark::commandline

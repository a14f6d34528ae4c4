// Reads notes.chart: a character scanner finds the sections; the header, sync track and events lines
// are matched in place with three patterns compiled once; track sections are read character by
// character (NoteTrackReader).
#include <filesystem>
#include <system_error>

#include "StrikeCore/InvariantNumbers.h"
#include "StrikeCore/TextFile.h"
#include "charts/Chart.h"
#include "charts/ChartLog.h"
#include "charts/ChartMath.h"
#include "charts/ChartTextScan.h"
#include "charts/NoteTrackReader.h"
#include "charts/RegexAlternation.h"
#include "charts/TextPattern.h"
#include "charts/TypedValueLookup.h"

namespace zanvel {

namespace {

using StrikeCore::InvariantNumbers;
using StrikeCore::NumberStyles;

// The compiled patterns and the numbers of their named groups. A name may stand for several
// groups, as eventtype does in the three alternatives of sync, so each entry is a list. The \G at
// the start of the line patterns ties a match to the index given, so text that does not fit is
// reported and not stepped over.
struct ChartPatterns {
    // The order of the alternatives decides the type. An integer needs white space right after its
    // digits, so 192 is an integer while 1.5 fails there and becomes a float. A bare word such as
    // bass comes next, and quoted text fits only the last alternative.
    TextPattern header{
        R"re(\G\s*(?<key>\w{1,64}) = ((?<int>[-]?\d{1,20}(?=\s))|)re"
        R"re((?<float>[+-]?\d{0,14}(\.\d{0,20})(e\d{1,3})?|[+-]?\d{1,14}(\.\d{0,20})?(e\d{1,3})?)|)re"
        R"re((?<enum>\w{1,64})|"?(?<string>[^"\n]{0,512})"?))re"};
    // The event text runs to the last quote before the line end, so quotes inside it are kept: E
    // "lyric "Hey"" gives lyric "Hey".
    TextPattern events{R"re(\G\s*(?<offset>\d+) = ()re" + RegexAlternation::Build('E', "eventtype") +
                       R"re(\s+("(?<event>[^\n]*)"(?=[\t\f ]*\r?\n))))re"};
    // The second number of a TS line is optional and has a single digit; ParseSyncTrack relies on
    // that when it shifts by it.
    TextPattern sync{R"re(\G\s*(?<offset>\d+) = ()re" + RegexAlternation::Build(std::string_view("TS"), "eventtype") +
                     R"re( (?<ts_num>\d+)( (?<ts_den>\d))?|)re" + RegexAlternation::Build('B', "eventtype") +
                     R"re( (?<bpm>\d+)|)re" + RegexAlternation::Build('A', "eventtype") + R"re( (?<ayaya>\d+)))re"};
    TextPattern year{R"re(\s*,\s*(?<year>\d+))re"};

    using Group = std::vector<uint32_t>;
    // These initialisers read the patterns, and members are initialised in the order of their
    // declaration, so the patterns must stay above them.
    Group key = header.GroupNumbers("key"), integer = header.GroupNumbers("int"),
          decimal = header.GroupNumbers("float"), word = header.GroupNumbers("enum"),
          text = header.GroupNumbers("string");
    Group eventOffset = events.GroupNumbers("offset"), eventText = events.GroupNumbers("event");
    Group syncOffset = sync.GroupNumbers("offset"), syncType = sync.GroupNumbers("eventtype"),
          tsNum = sync.GroupNumbers("ts_num"), tsDen = sync.GroupNumbers("ts_den"), bpm = sync.GroupNumbers("bpm");
    Group yearDigits = year.GroupNumbers("year");

    // The patterns are compiled on the first call, once even when several threads arrive together,
    // and only read afterwards. The state of a match lives in the TextMatcher objects of each
    // parser.
    static const ChartPatterns& Get() {
        static const ChartPatterns patterns;
        return patterns;
    }
};

// Reads one chart text from start to end into the given Chart. The position travels as an index:
// each section reader gets the index just after the opening brace and returns the one just after
// the closing brace. Errors leave as exceptions, and what was already stored in the chart stays
// there.
class ChartTextParser {
public:
    ChartTextParser(Chart& chart, std::string_view text, const ChartSongContext& song)
        : chart_(chart),
          scan_{text, chart.name},
          song_(song),
          patterns_(ChartPatterns::Get()),
          header_(patterns_.header),
          events_(patterns_.events),
          sync_(patterns_.sync) {}

    // Walks over blocks of the form [name] { ... }. For "[Song]" at index 0 the bracket closes at
    // 5, so the name is the 4 characters from index 1. Blocks may come in any order, and a text of
    // white space alone has none.
    void ParseChartText() {
        const std::string_view text = scan_.text;
        size_t index = 0;
        while (index < text.size()) {
            index = scan_.SkipWhiteSpace(index);
            if (index >= text.size()) break;
            if (text[index] != '[') scan_.Lex(index);
            const size_t close = text.find(']', index + 1);
            // Lex throws and does not return, so close is a real position from here on; npos + 1
            // would wrap to 0 and start again at the top of the text.
            if (close == std::string_view::npos) scan_.Lex(index);
            const std::string_view name = text.substr(index + 1, close - index - 1);
            index = scan_.SkipWhiteSpace(close + 1);
            if (index >= text.size() || text[index] != '{') scan_.Lex(index);
            ++index;
            index = ParseSection(name, index);
        }
        // This has to wait for the last block, since an [Events] block, wherever it stands, can
        // add sections.
        chart_.CreateDefaultSections();
    }

private:
    // The three fixed names are compared with their exact case. Any other name goes to
    // ParseTrackSection, which warns about an unknown one and skips it.
    size_t ParseSection(std::string_view name, size_t index) {
        if (name == "Song") return ParseHeader(index);
        if (name == "SyncTrack") return ParseSyncTrack(index);
        if (name == "Events") return ParseEvents(index);
        return ParseTrackSection(name, index);
    }

    // Skips white space and "{"; true at the section's closing "}".
    bool AtSectionEnd(size_t& index) const {
        while (true) {
            index = scan_.SkipWhiteSpace(index);
            // At throws at the end of the text, so a block that is never closed stops the parse
            // here, and the read after the loop is within the text.
            if (scan_.At(index) != '{') break;
            ++index;
        }
        return scan_.text[index] == '}';
    }

    // Parses into 64 bits so that the 32-bit limit can be tested: 4294967295 passes, 4294967296 is
    // an error. The index serves only to find the line for the message.
    uint32_t ParseUInt32(std::string_view digits, size_t index, std::string_view context) const {
        const auto value = InvariantNumbers::ParseInt64(digits, NumberStyles::None);
        if (!value || *value > UINT32_MAX) {
            scan_.Parse(index, context, "The number " + std::string(digits) + " is too large.");
        }
        return static_cast<uint32_t>(*value);
    }

    // Collects all lines first and applies them at the end, so the order of the keys does not
    // matter and a repeated key keeps its last value.
    size_t ParseHeader(size_t index) {
        static constexpr std::string_view lexContext = "while lexing the header section";
        ChartHeaderValues values;
        size_t resolutionLine = index;
        while (!AtSectionEnd(index)) {
            if (!header_.Match(scan_.text, index)) scan_.Lex(index, lexContext);
            std::string name(*header_.Group(patterns_.key));
            // One alternative of the pattern has matched, and its group decides the stored type:
            // Offset = 0.5 is stored as a float, Resolution = 192 as an int32_t, and bare words
            // and quoted text as strings.
            if (auto value = header_.Group(patterns_.text)) {
                values[name] = std::string(*value);
            } else if (auto whole = header_.Group(patterns_.integer)) {
                // The pattern lets up to 20 digits through, so a value such as 3000000000 gets
                // here and has to be refused.
                const auto parsed = InvariantNumbers::ParseInt32(*whole, NumberStyles::AllowLeadingSign);
                if (!parsed) scan_.Parse(index, "while parsing the header section", "The number " + std::string(*whole) + " is too large.");
                values[name] = *parsed;
            } else if (auto real = header_.Group(patterns_.decimal)) {
                // The float group also accepts a lone point without digits, so the parse can fail
                // on text that matched.
                const auto parsed = InvariantNumbers::ParseSingle(
                    *real, NumberStyles::AllowLeadingSign | NumberStyles::AllowDecimalPoint | NumberStyles::AllowExponent);
                if (!parsed) scan_.Parse(index, "while parsing the header section", "\"" + std::string(*real) + "\" is not a number.");
                values[name] = *parsed;
            } else {
                values[name] = std::string(header_.Group(patterns_.word).value_or(std::string_view()));
            }
            // The value is checked only in ApplyHeader, when the index has moved on, so the line
            // is kept for that error message.
            if (name == "Resolution") resolutionLine = index;
            index = header_.MatchEnd();
        }
        ApplyHeader(values, resolutionLine);
        return index + 1;
    }

    // Where a lookup returns false the chart keeps the value it had. The three locals are shared
    // by the lookups and are read only after one that returned true.
    void ApplyHeader(const ChartHeaderValues& values, size_t resolutionLine) {
        std::string text;
        float decimal;
        int32_t whole;
        if (TypedValueLookup::TryGetValue(values, "Name", text)) chart_.name = text;
        if (TypedValueLookup::TryGetValue(values, "Artist", text)) chart_.artist = text;
        if (TypedValueLookup::TryGetValue(values, "Charter", text)) chart_.charter = text;
        if (TypedValueLookup::TryGetValue(values, "Offset", decimal)) chart_.offset = decimal;
        if (TypedValueLookup::TryGetValue(values, "Resolution", whole)) {
            // Every conversion between ticks and seconds divides by it.
            if (whole <= 0) {
                scan_.Parse(resolutionLine, "while parsing the header section",
                            "The resolution " + std::to_string(whole) + " is not above 0.");
            }
            chart_.resolution = static_cast<float>(whole);
            // At song speed 1.5 a resolution of 192 gives a timeResolution of 288, while
            // resolution stays 192. Dividing ticks by the larger number makes the times shorter by
            // the same factor.
            chart_.timeResolution = static_cast<float>(whole) * song_.songSpeed;
        }
        if (TypedValueLookup::TryGetValue(values, "Difficulty", whole)) chart_.difficulty = whole;
        if (TypedValueLookup::TryGetValue(values, "PreviewStart", decimal)) chart_.previewStart = decimal;
        if (TypedValueLookup::TryGetValue(values, "PreviewEnd", decimal)) chart_.previewEnd = decimal;
        if (TypedValueLookup::TryGetValue(values, "Genre", text)) chart_.genre = text;
        if (TypedValueLookup::TryGetValue(values, "MediaType", text)) chart_.mediaType = text;
        // Only these two names are taken over, in any case and in one fixed spelling; other text
        // leaves player2 as it is.
        if (TypedValueLookup::TryGetValue(values, "Player2", text)) {
            if (EqualsIgnoreCase(text, "bass")) chart_.player2 = "Bass";
            if (EqualsIgnoreCase(text, "rhythm")) chart_.player2 = "Rhythm";
        }
        if (TypedValueLookup::TryGetValue(values, "Year", text)) {
            TextMatcher year(patterns_.year);
            // The text ", 2005" is stored as "2005"; a text in which the pattern finds nothing,
            // such as a plain "2005", is stored whole.
            chart_.year = year.Match(text, 0) ? std::string(*year.Group(patterns_.yearDigits)) : text;
        }
    }

    // Only a is lowered, so b must be given in lower case. "BASS" equals "bass" because 'B' is 66
    // and 66 + 32 is 'b'.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
            if (x != b[i]) return false;
        }
        return true;
    }

    // What differs between the sync track and the events: the line pattern and the wording of errors.
    struct TimedSection {
        // onLine reads its groups from this same matcher, so the section and the callback given to
        // ReadTimedSection must belong together.
        TextMatcher& matcher;
        const ChartPatterns::Group& offset;
        std::string_view lexContext;
        std::string_view parseContext;
        // This opens the sentence of the out-of-order message and previousSubject stands inside
        // it, hence the capital letter in only one of them.
        std::string_view subject;
        std::string_view previousSubject;
    };

    // Lines of ticks that may not go back; each matched line goes to onLine with its tick.
    template <typename OnLine> size_t ReadTimedSection(size_t index, const TimedSection& section, OnLine onLine) {
        // Starting at 0 lets the first line have any tick. Equal ticks pass as well, so a tempo
        // and a time signature can share tick 768, but 767 after 768 is an error.
        uint32_t previous = 0;
        while (!AtSectionEnd(index)) {
            if (!section.matcher.Match(scan_.text, index)) scan_.Lex(index, section.lexContext);
            const uint32_t tick = ParseUInt32(*section.matcher.Group(section.offset), index, section.parseContext);
            scan_.CheckOrder(tick, previous, index, section.parseContext, section.subject, section.previousSubject);
            previous = tick;
            // The callback must run before the next Match, which replaces the groups it reads.
            onLine(tick, index);
            index = section.matcher.MatchEnd();
        }
        return index + 1;
    }

    size_t ParseSyncTrack(size_t index) {
        static constexpr std::string_view parseContext = "while parsing the sync track";
        const TimedSection section{sync_, patterns_.syncOffset, "while lexing the sync track", parseContext,
                                   "The sync event", "the sync event"};
        return ReadTimedSection(index, section, [&](uint32_t tick, size_t line) {
            // Each alternative has its own eventtype group; asking with the whole list gives the
            // one that took part in the match. An A line is checked for order like the others but
            // fits neither branch, so it adds nothing to the chart.
            const std::string_view kind = *sync_.Group(patterns_.syncType);
            if (kind == "B") {
                // The number is beats per minute times 1000, the unit BpmOfTempo makes for MIDI
                // files: 120000 is 120 beats per minute.
                const uint32_t tempo = ParseUInt32(*sync_.Group(patterns_.bpm), line, parseContext);
                // Every conversion between ticks and seconds divides by the tempo.
                if (tempo == 0) {
                    scan_.Parse(line, parseContext,
                                "The tempo change at offset " + std::to_string(tick) + " has a tempo of 0, which is illegal.");
                }
                chart_.AddTempoChange(TempoChange(tick, tempo));
            } else if (kind == "TS") {
                const uint32_t numerator = ParseUInt32(*sync_.Group(patterns_.tsNum), line, parseContext);
                const auto exponent = sync_.Group(patterns_.tsDen);
                // The file gives the denominator as a power of two: "TS 6 3" is 6/8 because 1 << 3
                // is 8, and "TS 6" alone is 6/4. With one digit at most, the shift stays at 9 or
                // less and the denominator at 512 or less.
                const uint32_t denominator = exponent ? 1u << ParseUInt32(*exponent, line, parseContext) : 4u;
                chart_.AddTimeSignature(TimeSignature(tick, numerator, denominator));
            }
        });
    }

    size_t ParseEvents(size_t index) {
        const TimedSection section{events_, patterns_.eventOffset, "while lexing the events track",
                                   "while parsing the events track", "The event track event", "the event"};
        return ReadTimedSection(index, section, [&](uint32_t tick, size_t) {
            AddGlobalEvent(tick, *events_.Group(patterns_.eventText));
        });
    }

    // Phrase marks are recognised by how they begin, but "end" and "coda" must be the whole text.
    // Text that fits no branch is ignored.
    void AddGlobalEvent(uint32_t tick, std::string_view text) {
        if (text.starts_with("section ")) {
            // 8 is the length of "section " with its space, so "section Verse_1" gets the title
            // "Verse 1".
            std::string title(text.substr(8));
            for (char& c : title) {
                if (c == '_') c = ' ';
            }
            chart_.AddSection(ChartSection(tick, std::move(title)));
        } else if (text.starts_with("phrase_start")) {
            chart_.lyricEvents.emplace_back(tick, std::string(), LyricEventKind::PhraseStart);
        } else if (text.starts_with("phrase_end")) {
            chart_.lyricEvents.emplace_back(tick, std::string(), LyricEventKind::PhraseEnd);
        } else if (text.starts_with("lyric ")) {
            // 6 is the length of "lyric " with its space; the rest is kept as it stands, markers
            // included.
            chart_.lyricEvents.emplace_back(tick, std::string(text.substr(6)), LyricEventKind::LyricText);
        } else if (text == "end") {
            chart_.SetEndEvent(tick);
        } else if (text == "coda") {
            // A later coda event replaces an earlier one.
            chart_.codaEvent = std::make_unique<TrackTextEvent>(tick, "coda");
        }
    }

    // The character of a track name at a position; a name too short for it is an error of the file.
    static char NameAt(std::string_view name, size_t position) {
        // This is not a ChartLexException, so ParseTrackSection does not catch it and the whole
        // parse ends. The name "Ex" does this: it selects Expert and then asks for the character
        // at position 6.
        if (position >= name.size()) throw std::out_of_range("Track name \"" + std::string(name) + "\" is too short");
        return name[position];
    }

    // Being noreturn, it can end a switch branch without break or return, and the compiler knows
    // that p and the results are set wherever the code goes on.
    [[noreturn]] void Unexpected(size_t index) const { scan_.Lex(index); }

    // The first letters give the difficulty and p becomes the length of that prefix; a few letters
    // counted from p then give the instrument. "ExpertDoubleBass" sets p to 6, finds "Do" there
    // and reads the B at 12, so it is Bass on Expert. It sets both results or throws.
    void ParseTrackName(std::string_view name, size_t index, ChartInstrument& instrument,
                        ChartDifficulty& difficulty) const {
        size_t p;
        switch (NameAt(name, 0)) {
            case 'E':
                if (NameAt(name, 1) == 'x') {
                    difficulty = ChartDifficulty::Expert;
                    p = 6;
                } else if (NameAt(name, 1) == 'a') {
                    difficulty = ChartDifficulty::Easy;
                    p = 4;
                } else {
                    Unexpected(index);
                }
                break;
            case 'H': difficulty = ChartDifficulty::Hard; p = 4; break;
            case 'M': difficulty = ChartDifficulty::Medium; p = 6; break;
            // Such a name carries no difficulty, so Expert is used. A space at position 4 is
            // stepped over: "PART VOCALS" continues at the V.
            case 'P': difficulty = ChartDifficulty::Expert; p = NameAt(name, 4) == ' ' ? 5 : 4; break;
            default: Unexpected(index);
        }
        switch (NameAt(name, p)) {
            case 'S':
                // "Single" has 6 letters, so "ExpertSingle" with 12 characters just fits and a
                // longer name is refused.
                if (name.size() > p + 6) Unexpected(index);
                instrument = ChartInstrument::Guitar;
                return;
            case 'D':
                if (NameAt(name, p + 1) == 'r') {
                    instrument = ChartInstrument::Drums;
                    return;
                }
                if (NameAt(name, p + 1) == 'o') {
                    // Position p + 6 is the first letter after "Double".
                    switch (NameAt(name, p + 6)) {
                        case 'G': instrument = ChartInstrument::GuitarCoop; return;
                        case 'B': instrument = ChartInstrument::Bass; return;
                        case 'R': instrument = ChartInstrument::Rhythm; return;
                        default: break;
                    }
                }
                Unexpected(index);
            case 'K':
                // The limit is the 8 letters of "Keyboard".
                if (name.size() > p + 8) Unexpected(index);
                instrument = ChartInstrument::Keys;
                return;
            case 'G':
                // Position p + 3 is the first letter after "GHL".
                switch (NameAt(name, p + 3)) {
                    case 'G': instrument = ChartInstrument::GHLGuitar; return;
                    case 'B': instrument = ChartInstrument::GHLBass; return;
                    case 'R': instrument = ChartInstrument::GHLRhythm; return;
                    case 'C': instrument = ChartInstrument::GHLGuitarCoop; return;
                    default: Unexpected(index);
                }
            case 'V': instrument = ChartInstrument::Vocals; return;
            case 'C': instrument = ChartInstrument::Crowd; return;
            case 'N': instrument = ChartInstrument::None; return;
            default: Unexpected(index);
        }
    }

    // The next closing brace ends the block whatever stands before it, so the lines inside need
    // not fit any pattern.
    size_t SkipSection(size_t index) const {
        const size_t close = scan_.text.find('}', index);
        if (close == std::string_view::npos) throw std::out_of_range("Unexpected end of the chart text");
        return close + 1;
    }

    size_t ParseTrackSection(std::string_view name, size_t index) {
        ChartInstrument instrument;
        ChartDifficulty difficulty;
        try {
            ParseTrackName(name, index, instrument, difficulty);
        } catch (const ChartLexException&) {
            ChartLog::Warning("Found unexpected track name \"" + std::string(name) + "\"");
            return SkipSection(index);
        }
        // These names are known but have no note track to fill, so their blocks are skipped
        // without a warning.
        if (instrument == ChartInstrument::Vocals || instrument == ChartInstrument::Crowd ||
            instrument == ChartInstrument::None) {
            return SkipSection(index);
        }
        NoteTrack& track = chart_.GetTrack(instrument, difficulty);
        // The first block with content wins. One that left no text events, notes or star power
        // does not count, so a later block of the same name is still read.
        if (!track.textEvents.empty() || !track.notes.empty() || !track.starPower.empty()) {
            ChartLog::Warning("Found duplicate instrument type for \"" + std::string(name) + "\"");
            return SkipSection(index);
        }
        return ReadNoteTrackSection(track, scan_, index);
    }

    Chart& chart_;
    // Holds a view of the text and a reference to the chart's name, so the text and the chart must
    // outlive the parser.
    ChartTextScan scan_;
    const ChartSongContext& song_;
    const ChartPatterns& patterns_;
    // The matchers are constructed from patterns_, which must stay declared above them.
    TextMatcher header_;
    TextMatcher events_;
    TextMatcher sync_;
};

// A delay of 0 counts as not set and takes the chart's offset, turned from seconds into
// milliseconds: 0.25 becomes 250. Another value is kept. The write goes through the pointer to the
// song's own option, so it outlasts this call.
void ApplyOffsetToSongOptions(const Chart& chart, const ChartSongContext& song) {
    if (song.delay && *song.delay == 0) *song.delay = SaturatingToInt32(chart.offset * 1000.0f);
}

// A failed parse still returns a chart, holding what was read up to the error and with
// parsedWithoutErrors set to false. The delay and the beat grid are handled in that case too.
std::unique_ptr<Chart> ReadChart(std::span<const uint8_t> data, bool skipBeatGrid, const ChartSongContext& song,
                                 const std::string& fileName) {
    auto chart = std::make_unique<Chart>();
    // The parser keeps only a view of this string, so it must live until the parse is over.
    const std::string text = StrikeCore::TextFile::DecodeToUtf8(data);
    if (text.empty()) {
        chart->CreateDefaultSections();
    } else {
        try {
            ChartTextParser(*chart, text, song).ParseChartText();
        } catch (const std::exception& error) {
            ChartLog::Exception(fileName.empty() ? std::string(error.what()) : fileName + ": " + error.what());
            chart->parsedWithoutErrors = false;
        }
    }
    ApplyOffsetToSongOptions(*chart, song);
    // The grid is built from the chart's content, so it comes after the parse.
    if (!skipBeatGrid) chart->beatGrid.Build(*chart);
    return chart;
}

}  // namespace

std::unique_ptr<Chart> Chart::ChartFromBytes(std::span<const uint8_t> data, bool skipBeatGrid,
                                             const ChartSongContext& song, const std::string& fileName) {
    // Empty data is the caller's error and is thrown, while errors inside the text are logged by
    // ReadChart. ChartFromFolder has no such check and passes an empty file on.
    if (data.empty()) throw std::runtime_error("Tried to load chart with no data!");
    return ReadChart(data, skipBeatGrid, song, fileName);
}

std::unique_ptr<Chart> Chart::ChartFromFolder(const std::filesystem::path& folder, bool skipBeatGrid,
                                              const ChartSongContext& song, const ChartFileReader& readAllBytes) {
    const std::filesystem::path path = folder / "notes.chart";
    if (!std::filesystem::exists(path)) {
        throw std::filesystem::filesystem_error("The chart file was not found", path,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    }
    const std::string bytes = readAllBytes(path);
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // The path goes along so that a logged parse error names its file. The span points into bytes,
    // which lives until this call returns.
    return ReadChart(data, skipBeatGrid, song, path.string());
}

}  // namespace zanvel

#include "detail/DetailFiles.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "compute/CoordinateFile.h"
#include "errors/LineRefusal.h"
#include "exports/DxfDrawing.h"
#include "exports/PointsCsv.h"
#include "numbers/NumberFormat.h"
#include "text/DisplayName.h"
#include "text/Text.h"
#include "text/Utf8.h"
#include "textio/ListingLines.h"
#include "textio/OutputSet.h"
#include "textio/TextFile.h"

namespace vemra::survey {
namespace {

constexpr std::string_view kNoBookMessage = "В каталоге нет файла Thpik.txt";
constexpr std::string_view kBookChangedMessage =
    "файл изменился во время вычисления; повторите команду";
constexpr std::string_view kNoShotsMessage =
    "В файле Thpik.txt нет ни одной съёмочной точки: нечего вычислять";

// --- The listing's columns ---------------------------------------------------

struct Column {
    std::string_view title;
    int width;
};

// Each column is its width and one blank, the header's "|" standing on the
// blank.
constexpr Column kSightColumns[] = {{"Точка", 8},      {"Отсчёт Hz", 12}, {"Дир. угол", 12},
                                    {"Ориентир.", 12}, {"Откл.,\"", 8},   {"d, м", 10},
                                    {"!", 1}};
constexpr Column kShotColumns[] = {{"Пикет", 8}, {"Hz", 12},  {"z", 12},    {"S, м", 10},
                                   {"d, м", 10}, {"h, м", 9}, {"X, м", 13}, {"Y, м", 13},
                                   {"H, м", 9},  {"!", 1},    {"Код", 0}};
constexpr int kAngleWidth = 12;
constexpr int kMarkWidth = 1;
constexpr std::string_view kMark = "!";

std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

template <std::size_t N>
std::string HeaderOf(const Column (&columns)[N]) {
    std::string header;
    for (const Column& column : columns) {
        const std::size_t length = Characters(column.title);
        const auto width = static_cast<std::size_t>(column.width);
        const std::size_t left = width > length ? (width - length + 1) / 2 : 0;
        const std::size_t right = width > length + left ? width - length - left : 0;
        header.append(left, ' ');
        header += column.title;
        header.append(right, ' ');
        if (column.width > 0) {
            header += '|';
        }
    }
    return header;
}

template <std::size_t N>
int RuleOf(const Column (&columns)[N]) {
    int length = 0;
    for (const Column& column : columns) {
        length += column.width > 0 ? column.width + 1 : 8;
    }
    return length;
}

// An angle in the listings' way, "ddd mm ss.s" with blanks for zeros in
// front, rounded to 0.1" with the carry.
std::string ListingAngle(double degrees, bool circle) {
    const std::string typed = BookAngle(degrees, circle);
    // "D MM SS.S" -> degrees 4, minutes 3, seconds 5.
    const auto words = std::string_view(typed);
    const std::size_t first = words.find(' ');
    const std::size_t second = words.find(' ', first + 1);
    std::string minutes(words.substr(first + 1, second - first - 1));
    std::string seconds(words.substr(second + 1));
    if (minutes.front() == '0') {
        minutes.front() = ' ';
    }
    if (seconds.front() == '0') {
        seconds.front() = ' ';
    }
    std::string text(words.substr(0, first));
    text.insert(0, text.size() < 4 ? 4 - text.size() : 0, ' ');
    return text + " " + minutes + " " + seconds;
}

void Field(TextFile& file, std::string_view text, int width) {
    file.WriteText(text, width);
    file.WriteText(" ");
}

void NumberField(TextFile& file, double value, int width) {
    file.WriteNumber(value, width, 3);
    file.WriteText(" ");
}

void OptionalNumberField(TextFile& file, const std::optional<double>& value, int width) {
    if (value) {
        NumberField(file, *value, width);
    } else {
        Field(file, "", width);
    }
}

std::string Metres(double value) {
    return FormatFixed(value, 3);
}

// --- The first pass: the points and what the files need of them ---------------

// A layer name as DXF compares it, without regard to case: the Latin and
// the Cyrillic capitals (U+0400 to U+042F, two bytes D0 80 to D0 AF) made
// small; other letters as they are.
std::string LayerKey(std::string_view name) {
    std::string key(name);
    for (std::size_t i = 0; i < key.size(); ++i) {
        auto byte = static_cast<unsigned char>(key[i]);
        if (byte >= 'A' && byte <= 'Z') {
            key[i] = static_cast<char>(byte - 'A' + 'a');
        } else if (byte == 0xD0 && i + 1 < key.size()) {
            const auto next = static_cast<unsigned char>(key[i + 1]);
            if (next >= 0x80 && next <= 0x8F) {  // Ѐ..Џ -> ѐ..џ
                key[i] = static_cast<char>(0xD1);
                key[i + 1] = static_cast<char>(next + 0x10);
            } else if (next >= 0x90 && next <= 0x9F) {  // А..П -> а..п
                key[i + 1] = static_cast<char>(next + 0x20);
            } else if (next >= 0xA0 && next <= 0xAF) {  // Р..Я -> р..я
                key[i] = static_cast<char>(0xD1);
                key[i + 1] = static_cast<char>(next - 0x20);
            }
            ++i;
        }
    }
    return key;
}

struct DxfLayers {
    std::vector<std::string> names;  // in the order of their first point
    std::unordered_map<std::string, std::size_t> byName;
    std::size_t Of(std::string_view code) {
        std::string name = DxfLayerOfCode(code);
        std::string key = LayerKey(name);
        const auto [at, made] = byName.try_emplace(std::move(key), names.size());
        if (made) {
            names.push_back(std::move(name));
        }
        return at->second;
    }
};

class Gathering final : public SurveySink {
  public:
    explicit Gathering(const DetailOptions& options) : options_(options) {
        // Layer "0" and the labels' layers come first, so no code takes
        // their names (a code "0" is drawn on layer "0").
        layers.Of("0");
        layers.Of(kDxfPointNamesLayer);
        layers.Of(kDxfPointHeightsLayer);
    }
    void Station(const StationResult& station) override {
        ++counts.stations;
        counts.sights += station.sights.size();
        for (const SightResult& sight : station.sights) {
            counts.flaggedSights += sight.flagged ? 1 : 0;
        }
    }
    void Shot(const ShotResult& shot) override {
        ++counts.shots;
        counts.longShots += shot.tooLong ? 1 : 0;
        PointIndex::Entry* known = index.Find(shot.shot->point);
        if (known != nullptr) {
            ++counts.repeats;
            counts.flaggedRepeats +=
                RepeatOf(*known, shot.position, shot.height, options_.repeatTolerance).flagged ? 1
                                                                                               : 0;
        } else {
            layers.Of(shot.shot->code);
            counts.withoutHeight += shot.height ? 0 : 1;
        }
        index.Add(shot.shot->point, shot.position, shot.height);
        const bool first = counts.shots == 1;
        if (first) {
            extent = {shot.position.y, shot.position.x, shot.position.y, shot.position.x};
        }
        extent.Include(shot.position.y, shot.position.x);
    }

    PointIndex index;
    DxfLayers layers;
    DxfExtent extent;
    DetailCounts counts;

  private:
    const DetailOptions& options_;
};

// --- The second pass: the four files ----------------------------------------------

constexpr std::string_view kDxfColours[] = {"1", "2", "3", "4", "5", "6"};

class Writing final : public SurveySink {
  public:
    Writing(OutputSet& outputs, Gathering& gathered, const DetailOptions& options,
            std::string_view decimalSeparator)
        : listing_(outputs.Add(std::string(kDetailListingFile))),
          coordinates_(outputs.Add(std::string(kDetailCoordinateFile))),
          csv_(outputs.Add(std::string(kDetailCsvFile))),
          dxfFile_(outputs.Add(std::string(kDetailDxfFile))),
          gathered_(gathered),
          options_(options),
          separator_(CsvDecimalSeparator(decimalSeparator)),
          textHeight_(DxfTextHeight(gathered.extent)) {
        WriteTextLine(listing_, "          Тахеометрическая съёмка: координаты и высоты пикетов");
        coordinates::WriteCountLine(coordinates_, static_cast<int>(gathered.index.Count()));
        csv_.WriteText(kByteOrderMark);
        csv_.WriteText("Имя;X;Y;H;Код");
        csv_.EndLine();
        // Layer "0" has its record in the fixed content already.
        for (std::size_t i = 1; i < gathered.layers.names.size(); ++i) {
            const std::string_view name = gathered.layers.names[i];
            layers_.push_back({name,
                               i == 1   ? "7"
                               : i == 2 ? "3"
                                        : kDxfColours[i % 6],
                               kDxfFirstFreeHandle + static_cast<unsigned>(layers_.size())});
        }
        const auto layerCount = static_cast<unsigned>(layers_.size());
        firstPointHandle_ = kDxfFirstFreeHandle + layerCount;
        drawing_.emplace(dxf_, gathered.extent, layers_,
                         layerCount + 3 * static_cast<unsigned>(gathered.index.Count()));
    }

    void Station(const StationResult& station) override {
        listing_.EndLine();
        WriteTextLine(listing_, "Станция " + station.station.name + "  (строка " +
                                    CountAsText(static_cast<long long>(station.station.line)) +
                                    ")");
        std::string place = "  i = " + Metres(station.station.instrumentHeight) +
                            " м   X = " + Metres(station.point.position.x) +
                            "   Y = " + Metres(station.point.position.y) + "   H = ";
        place += station.point.height ? Metres(*station.point.height) : "нет";
        WriteTextLine(listing_, place);
        WriteColumnHeader(listing_, HeaderOf(kSightColumns), RuleOf(kSightColumns));
        for (const SightResult& sight : station.sights) {
            Field(listing_, sight.sight.point, 8);
            Field(listing_, ListingAngle(sight.sight.circle, true), kAngleWidth);
            Field(listing_, ListingAngle(sight.bearing, true), kAngleWidth);
            Field(listing_, ListingAngle(sight.orientation, true), kAngleWidth);
            listing_.WriteNumber(sight.deviation, 8, 1);
            listing_.WriteText(" ");
            listing_.WriteNumber(sight.distance, 10, 3);
            if (sight.flagged) {
                listing_.WriteText(" ");
                listing_.WriteText(kMark);
            }
            listing_.EndLine();
        }
        WriteTextLine(listing_,
                      "Ориентирование станции: " + ListingAngle(station.orientation, true));
        WriteColumnHeader(listing_, HeaderOf(kShotColumns), RuleOf(kShotColumns));
    }

    void Shot(const ShotResult& shot) override {
        const BookShot& book = *shot.shot;
        Field(listing_, book.point, 8);
        Field(listing_, ListingAngle(book.circle, true), kAngleWidth);
        Field(listing_, ListingAngle(shot.zenith, false), kAngleWidth);
        // A horizontal distance in the book has no slope distance to show.
        OptionalNumberField(listing_,
                            book.distanceKind == DistanceKind::Slope
                                ? std::optional<double>(book.distance)
                                : std::nullopt,
                            10);
        NumberField(listing_, shot.reduced.horizontal, 10);
        NumberField(listing_, shot.reduced.height, 9);
        NumberField(listing_, shot.position.x, 13);
        listing_.WriteNumber(shot.position.y, 13, 3);
        // What follows Y only as far as there is something to show, so that
        // no line ends in blanks.
        const bool marked = shot.tooLong || !book.code.empty();
        if (shot.height || marked) {
            listing_.WriteText(" ");
            if (shot.height) {
                listing_.WriteNumber(*shot.height, 9, 3);
            } else {
                listing_.WriteText("", 9);
            }
        }
        if (marked) {
            listing_.WriteText(" ");
            listing_.WriteText(shot.tooLong ? kMark : " ", kMarkWidth);
        }
        if (!book.code.empty()) {
            listing_.WriteText(" ");
            listing_.WriteText(book.code);
        }
        listing_.EndLine();

        PointIndex::Entry* found = gathered_.index.Find(book.point);
        if (found == nullptr) {
            throw LineRefused(book.line, std::string(kBookChangedMessage));
        }
        PointIndex::Entry& entry = *found;
        if (entry.written) {
            Repeat(RepeatOf(entry, shot.position, shot.height, options_.repeatTolerance));
            return;
        }
        entry.written = 1;
        Point(book, PointIndex::Mean(entry), PointIndex::MeanHeight(entry));
    }

    void Finish(const DetailCounts& counts) {
        if (pointsWritten_ != gathered_.index.Count()) {
            throw LineRefused(0, std::string(kBookChangedMessage));
        }
        Summary(counts);
        drawing_->End(gathered_.extent);
        dxfFile_.WriteText(dxf_.Text());
        dxf_.Text().clear();
    }

  private:
    void Repeat(const RepeatResult& repeat) {
        std::string text =
            "         повторно: dX = " + Metres(repeat.dx) + "  dY = " + Metres(repeat.dy);
        if (repeat.dh) {
            text += "  dH = " + Metres(*repeat.dh);
        }
        text += "  в плане " + Metres(repeat.plan) + " м";
        if (repeat.flagged) {
            text += " ";
            text += kMark;
        }
        WriteTextLine(listing_, text);
    }

    void Point(const BookShot& book, GridPoint mean, std::optional<double> height) {
        coordinates_.WriteText(book.point, TextFile::kNameBytes);
        coordinates_.WriteNumber(mean.x, 14, 3);
        coordinates_.WriteNumber(mean.y, 14, 3);
        coordinates_.WriteNumber(height.value_or(0.0), 10, 3);
        if (!book.code.empty()) {
            coordinates_.WriteText(" ");
            coordinates_.WriteText(book.code);
        }
        coordinates_.EndLine();

        csv_.WriteText(CsvTextCell(book.point));
        csv_.WriteText(";" + CsvNumberCell(mean.x, separator_) + ";" +
                       CsvNumberCell(mean.y, separator_) + ";");
        if (height) {
            csv_.WriteText(CsvNumberCell(*height, separator_));
        }
        csv_.WriteText(";");
        csv_.WriteText(CsvTextCell(book.code));
        csv_.EndLine();

        const std::size_t layer = gathered_.layers.Of(book.code);
        const unsigned handle = firstPointHandle_ + 3 * pointsWritten_++;
        const double z = height.value_or(0.0);
        DxfPoint(dxf_, handle, gathered_.layers.names[layer], mean.y, mean.x, z);
        DxfLabel(dxf_, handle + 1, kDxfPointNamesLayer, mean.y + textHeight_,
                 mean.x + textHeight_ / 2.0, z, textHeight_, DisplayName(book.point));
        if (height) {
            DxfLabel(dxf_, handle + 2, kDxfPointHeightsLayer, mean.y + textHeight_,
                     mean.x - textHeight_, z, textHeight_, FormatFixed(*height, 2));
        }
        if (dxf_.Text().size() > kDxfPiece) {
            dxfFile_.WriteText(dxf_.Text());
            dxf_.Text().clear();
        }
    }

    void Summary(const DetailCounts& counts) {
        const auto count = [](std::size_t value) {
            return CountAsText(static_cast<long long>(value));
        };
        listing_.EndLine();
        WriteRule(listing_, RuleOf(kShotColumns));
        WriteTextLine(listing_, "Станций: " + count(counts.stations) +
                                    "   съёмочных точек: " + count(counts.shots) +
                                    "   пикетов в файле Vemra_pik.txt: " + count(counts.points));
        WriteTextLine(listing_, "Повторных определений: " + count(counts.repeats) +
                                    ", с расхождением в плане больше " +
                                    Metres(options_.repeatTolerance) +
                                    " м: " + count(counts.flaggedRepeats));
        WriteTextLine(listing_, "Отклонений ориентирования больше " +
                                    FormatFixed(options_.orientationTolerance, 1) +
                                    "\": " + count(counts.flaggedSights));
        WriteTextLine(listing_, "Визирных лучей длиннее " + Metres(options_.longestSight) +
                                    " м: " + count(counts.longShots));
        if (counts.withoutHeight > 0) {
            WriteTextLine(listing_, "Пикетов без высоты (станция без высоты): " +
                                        count(counts.withoutHeight));
        }
        WriteTextLine(listing_, "Коэффициент рефракции k = " + FormatFixed(options_.refraction, 2));
        WriteTextLine(listing_, "! — больше допуска");
    }

    static constexpr std::size_t kDxfPiece = 1 << 16;

    TextFile& listing_;
    TextFile& coordinates_;
    TextFile& csv_;
    TextFile& dxfFile_;
    Gathering& gathered_;
    const DetailOptions& options_;
    std::string_view separator_;
    double textHeight_;
    std::vector<DxfLayer> layers_;
    DxfText dxf_;
    std::optional<DxfDrawing> drawing_;
    unsigned firstPointHandle_ = 0;
    unsigned pointsWritten_ = 0;
};

}  // namespace

std::string DxfLayerOfCode(std::string_view code) {
    if (code.empty()) {
        return std::string(kDxfUncodedLayer);
    }
    constexpr std::string_view kForbidden = "<>/\\\":;?*|=`";
    std::string name = DisplayName(code);
    for (char& byte : name) {
        if (kForbidden.find(byte) != std::string_view::npos) {
            byte = '_';
        }
    }
    if (name.front() == ' ') {
        name.front() = '_';
    }
    if (name.back() == ' ') {
        name.back() = '_';
    }
    return BoundedText(name, 255);
}

DetailOutcome ComputeDetailSurvey(FileSystem& files, std::string_view codePage,
                                  const KnownPoints& known, const DetailOptions& options,
                                  std::string_view decimalSeparator) {
    DetailOutcome outcome;
    if (!FileExists(files, kDetailBookFile)) {
        outcome.refusal = std::string(kNoBookMessage);
        return outcome;
    }
    Gathering gathered(options);
    {
        PolarComputation computation(known, options, gathered);
        BookReading reading;
        try {
            reading = ReadDetailBook(files, codePage, computation);
            computation.End();
        } catch (const LineRefused& refused) {
            outcome.refusal = Located(kDetailBookFile, refused.Refusal());
            return outcome;
        }
        if (reading.refusal) {
            outcome.refusal = reading.refusal;
            return outcome;
        }
        outcome.notice = reading.notice;
    }
    if (gathered.counts.shots == 0) {
        outcome.refusal = std::string(kNoShotsMessage);
        return outcome;
    }
    gathered.counts.points = gathered.index.Count();
    // The second reading meets a refusal only when the book was changed
    // since the first: nothing is then written.
    OutputSet outputs(files);
    Writing writing(outputs, gathered, options, decimalSeparator);
    PolarComputation computation(known, options, writing);
    try {
        const BookReading reading = ReadDetailBook(files, codePage, computation);
        if (reading.refusal) {
            outcome.refusal = reading.refusal;
            return outcome;
        }
        computation.End();
        writing.Finish(gathered.counts);
    } catch (const LineRefused& refused) {
        outcome.refusal = Located(kDetailBookFile, refused.Refusal());
        return outcome;
    }
    outputs.Commit();
    outcome.counts = gathered.counts;
    return outcome;
}

}  // namespace vemra::survey

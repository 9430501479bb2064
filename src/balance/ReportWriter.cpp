// The economy report's CSV files, plots and page.
#include "balance/ReportWriter.h"

#include <cstdio>
#include <optional>

#include "balance/Plot.h"
#include "engine/core/FileIO.h"
#include "engine/core/NumberFormat.h"

namespace {
// Formats finished EconomyReport figures as CSV text, charts and one HTML page; apart from number
// formatting, it works out no statistics of its own. Write passes a single Files object through
// every step, and that object remembers the first failure and refuses later writes. The page goes
// last, so it is written only once everything it links to has been. For each mode the CSV rows and
// the chart are filled in the same loop, which keeps them in agreement. File names are built
// separately for writing and for linking, so both places must change together.
std::string Number(double value, int decimals = 2) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// No value gives an empty cell, which must stay distinct from 0, since 0 means the car was
// affordable before the first race. One decimal keeps a median such as 7.5 intact.
std::string Optional(const std::optional<double>& value) {
    return value ? Number(*value, 1) : "";
}

std::string Optional(const std::optional<int>& value) {
    return value ? std::to_string(*value) : "";
}

// Level names and notes come from the game's files and the runs' own output.
std::string Html(const std::string& text) {
    std::string out;
    // Goes through the input once, so the ampersands it adds are not escaped again: a<b&c becomes
    // a&lt;b&amp;c. Double quotes are replaced because mode names also end up inside quoted
    // attributes.
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Holds the folder and the outcome so far, so callers can issue writes in a row and look at the
// result once at the end.
class Files {
  public:
    explicit Files(std::string folder) : folder_(std::move(folder)) {}

    bool write(const std::string& name, const std::string& bytes) {
        // Returning before the call also protects error_, which keeps the message of the first
        // failure rather than a later one.
        if (!ok_) return false;
        ok_ = engine::FileIO::writeAtomic(folder_ + "/" + name, bytes, {}, &error_);
        return ok_;
    }
    // Uses the same flag as write, so a failed chart stops later CSV files too. The image size is
    // left at writePng's default.
    bool plot(const std::string& name, const Plot& plot) {
        if (!ok_) return false;
        ok_ = plot.writePng(folder_ + "/" + name, &error_);
        return ok_;
    }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    std::string folder_;
    std::string error_;
    // True until something fails, so a Files that was given nothing to write counts as a success.
    bool ok_ = true;
};

// Puts the rows of all reports in one table, grouped by report, then by run, in recorded order.
// The seed column is added to both the header and each row here; the remaining columns rely on
// kHeader and Format keeping the same order.
std::string RacesCsv(const std::vector<EconomyReport>& reports) {
    std::string csv = "seed," + std::string(RaceReport::kHeader) + "\n";
    for (const EconomyReport& report : reports) {
        for (const SeedRun& run : report.runs()) {
            for (const RaceReportRow& row : run.rows)
                csv += std::to_string(run.seed) + "," + RaceReport::Format(row) + "\n";
        }
    }
    return csv;
}

std::string SummaryCsv(const std::vector<EconomyReport>& reports) {
    std::string csv =
        "mode,seeds,races per seed,attempts,finished,crash rate,revive rate,mean race seconds,"
        "mean money after the last race\n";
    for (const EconomyReport& r : reports) {
        // The last money point averages only the runs that got that far, so when some stopped
        // early this is not a mean over every seed. A report without money points shows 0.
        const double last = r.money().empty() ? 0.0 : r.money().back().mean;
        csv += r.mode() + "," + std::to_string(r.runs().size()) + "," +
               std::to_string(r.racesPerSeed()) + "," + std::to_string(r.attempts()) + "," +
               std::to_string(r.finishes()) + "," + Number(r.crashRate(), 3) + "," +
               Number(r.reviveRate(), 3) + "," + Number(r.meanSeconds(), 1) + "," +
               Number(last, 0) + "\n";
    }
    return csv;
}

// Builds all tables and charts of one mode in memory, then writes them. The result is false as
// soon as one file fails, or if an earlier step already did.
bool WriteMode(Files& files, const EconomyReport& r) {
    const std::string m = r.mode();
    std::string money = "race,mean money,lowest,highest,seeds\n";
    Plot::Line mean{"mean", {}, Plot::kBlue}, low{"lowest seed", {}, Plot::kGrey},
        high{"highest seed", {}, Plot::kGreen};
    for (const EconomyReport::MoneyPoint& p : r.money()) {
        money += std::to_string(p.race) + "," + Number(p.mean, 0) + "," + Number(p.min, 0) + "," +
                 Number(p.max, 0) + "," + std::to_string(p.seeds) + "\n";
        mean.points.emplace_back(p.race, p.mean);
        low.points.emplace_back(p.race, p.min);
        high.points.emplace_back(p.race, p.max);
    }
    Plot moneyPlot(m + ": money after each race", "race", "money");
    moneyPlot.wholeNumbers(true, false);
    // Later lines are painted over earlier ones, so the mean goes last to stay on top where the
    // three meet. The legend follows the same order. With a single seed all three coincide and
    // only the mean's colour shows.
    moneyPlot.addLine(high);
    moneyPlot.addLine(low);
    moneyPlot.addLine(mean);

    std::string afford = "car,price,median races,fastest seed,slowest seed,seeds reaching it\n";
    std::vector<Plot::Bar> affordBars;
    // Shown in place of a bar when the median is missing: with 40 races per seed it reads "not in
    // 40".
    const std::string never = "not in " + std::to_string(r.racesPerSeed());
    for (const EconomyReport::Afford& a : r.afford()) {
        afford += a.car.name + "," + std::to_string(a.car.price) + "," + Optional(a.median) + "," +
                  Optional(a.fastest) + "," + Optional(a.slowest) + "," +
                  std::to_string(a.seedsReaching) + "\n";
        affordBars.push_back(
            {a.car.name, engine::formatN0(static_cast<double>(a.car.price)), a.median, never});
        // A free car would put its level on the zero line, so it gets none here, though it keeps
        // its CSV row and its bar. Each level also stretches the money axis, so the dearest car's
        // price is visible even when no seed came near it.
        if (a.car.price > 0) moneyPlot.addLevel(static_cast<double>(a.car.price), a.car.name);
    }
    Plot affordPlot(m + ": races needed to afford each car (median over seeds)", "car", "races");
    affordPlot.setBars(affordBars, Plot::kOrange);
    // Only the y flag matters, since bars replace the numeric x axis. A median of 7.5 still prints
    // in full above its bar.
    affordPlot.wholeNumbers(false, true);

    std::string ranks = "rank,races,mean reward,mean score\n";
    std::vector<Plot::Bar> rankBars;
    for (const EconomyReport::RankRow& row : r.ranks()) {
        ranks += std::to_string(row.rank) + "," + std::to_string(row.races) + "," +
                 Number(row.reward, 1) + "," + Number(row.score, 1) + "\n";
        // The number of races goes under each label because a mean over a few races says less than
        // one over many. The value is always set, so the missing text can stay empty.
        rankBars.push_back({"rank " + std::to_string(row.rank),
                            std::to_string(row.races) + " races", row.reward, ""});
    }
    Plot rankPlot(m + ": mean reward per finishing rank", "rank", "reward");
    rankPlot.setBars(rankBars, Plot::kGreen);

    std::string levels = "level,name,attempts,mean seconds of a finished race\n";
    std::vector<Plot::Bar> levelBars;
    for (const EconomyReport::LevelRow& row : r.levels()) {
        levels += std::to_string(row.level) + "," + row.name + "," + std::to_string(row.attempts) +
                  "," + Number(row.seconds, 1) + "\n";
        // A level that no attempt finished has a mean of 0, so it appears as a flat bar marked 0,
        // not as a missing one.
        levelBars.push_back({row.name, "level " + std::to_string(row.level), row.seconds, ""});
    }
    Plot levelPlot(m + ": mean length of a finished race per level", "level", "seconds");
    levelPlot.setBars(levelBars, Plot::kBlue);

    // The chain stops at the first failure, with each table written just before its chart.
    return files.write(m + "-money.csv", money) && files.plot(m + "-money.png", moneyPlot) &&
           files.write(m + "-afford.csv", afford) && files.plot(m + "-afford.png", affordPlot) &&
           files.write(m + "-ranks.csv", ranks) && files.plot(m + "-ranks.png", rankPlot) &&
           files.write(m + "-levels.csv", levels) && files.plot(m + "-levels.png", levelPlot);
}

// Rates and seconds use the same decimals as the summary CSV, so the page and that file show
// matching figures.
std::string ModeSection(const EconomyReport& r) {
    const std::string m = Html(r.mode());
    std::string html = "<h2>" + m + "</h2>\n<p>" + std::to_string(r.runs().size()) +
                       " seeds &times; " + std::to_string(r.racesPerSeed()) +
                       " races: " + std::to_string(r.attempts()) + " attempts, crash rate " +
                       Number(r.crashRate(), 3) + ", revive rate " + Number(r.reviveRate(), 3) +
                       ", a finished race takes " + Number(r.meanSeconds(), 1) +
                       " s on average.</p>\n";
    html +=
        "<table><tr><th>car</th><th>price</th><th>races to afford (median)</th>"
        "<th>fastest seed</th><th>slowest seed</th></tr>\n";
    for (const EconomyReport::Afford& a : r.afford()) {
        // The columns can differ in what they lack. If three of five seeds afford a car, the
        // median and fastest are numbers but the slowest is a dash, because some seed never got
        // there. If none do, the median reads "not within" the race count and the fastest is
        // blank.
        html +=
            "<tr><td>" + Html(a.car.name) + "</td><td>" + std::to_string(a.car.price) +
            "</td><td>" +
            (a.median ? Number(*a.median, 1) : "not within " + std::to_string(r.racesPerSeed())) +
            "</td><td>" + Optional(a.fastest) + "</td><td>" +
            (a.slowest ? std::to_string(*a.slowest) : "&mdash;") + "</td></tr>\n";
    }
    html += "</table>\n";
    // These parts must match the suffixes WriteMode uses, or the links break. The mode is already
    // escaped here; a browser turns it back into the plain name the files carry.
    for (const char* part : {"afford", "money", "ranks", "levels"}) {
        const std::string name = m + "-" + part;
        html += "<p><a href=\"" + name + ".png\"><img src=\"" + name + ".png\" alt=\"" + name +
                "\"></a><br><a href=\"" + name + ".csv\">" + name + ".csv</a></p>\n";
    }
    return html;
}

// Notes are escaped as plain text, so markup in them would show literally. They come before the
// mode sections, so a reader meets any warning before the figures it affects.
std::string Page(const std::vector<EconomyReport>& reports, const std::vector<std::string>& notes) {
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Laneclash economy "
        "report</title>\n<style>body{font-family:sans-serif;max-width:960px;margin:2em auto}"
        "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:3px 8px}"
        "img{max-width:100%}.note{color:#a00}</style></head><body>\n"
        "<h1>Laneclash economy report</h1>\n<p>The bot plays each race as a player would and "
        "buys nothing, so the money is what a player saving up would hold. Revives count the "
        "crashes the bot revived by video; it goes back to the start instead.</p>\n"
        "<p><a href=\"summary.csv\">summary.csv</a> &middot; <a href=\"races.csv\">races.csv</a> "
        "(every attempt of every seed)</p>\n";
    for (const std::string& note : notes)
        html += "<p class=\"note\">" + Html(note) + "</p>\n";
    for (const EconomyReport& report : reports)
        html += ModeSection(report);
    return html + "</body></html>\n";
}
}  // namespace

bool ReportWriter::Write(const std::string& folder, const std::vector<EconomyReport>& reports,
                         const std::vector<std::string>& notes, std::string* error) {
    // The results of the single steps can be ignored because this object keeps them. After a
    // failure the later steps still build their text, but nothing more is written, and an
    // index.html from an earlier run may stay in the folder.
    Files files(folder);
    files.write("races.csv", RacesCsv(reports));
    files.write("summary.csv", SummaryCsv(reports));
    for (const EconomyReport& report : reports)
        WriteMode(files, report);
    files.write("index.html", Page(reports, notes));
    // The caller may pass null for error, and on success the string is left untouched.
    if (!files.ok() && error) *error = files.error();
    return files.ok();
}

/*
 * Builds the pack's page from a folder of level records. ReportCommand turns each readable level
 * into a Row by solving it, counting its shortest solutions, playing random games on it and
 * drawing its thumbnail; a level that cannot be read, loaded or solved as it stands is named on
 * stderr and left out. Page then lays the rows out as a table under the SVG from Chart. The page
 * is written last and in one go, while the thumbnails are written along the way into a folder
 * beside it.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "Commands.h"
#include "FairTime.h"
#include "LevelFiles.h"
#include "LevelThumbnail.h"
#include "Plural.h"
#include "storage/Files.h"

namespace wr {

namespace {

struct Row {
    LevelData level;
    SolveResult result;
    ShortestSolutions shortest;
    double randomWins = 0;  // of random legal games, the share that clears the board
    std::string thumbnail;  // relative to the page
};

constexpr int RandomGames = 200;
constexpr int RandomMoves = 100;

// How often a player who makes any legal move at random clears the level within RandomMoves moves: near 1
// for a first lesson, near 0 once every move has to be thought about. The same games every run.
double RandomWins(const LevelData& level, const SolveOptions& options) {
    const LevelModel model(level);
    const LevelModel::Boosters boosters = options.Allowed();
    // Seeded anew for each level, so a level's figure does not depend on which others are in the
    // pack.
    std::mt19937 random(1);  // mt19937's sequence is the same on every platform
    int wins = 0;
    for (int game = 0; game < RandomGames; ++game) {
        LevelModel::State state = model.Start();
        for (int move = 0; move < RandomMoves && !model.Cleared(state); ++move) {
            auto next = model.Next(state, boosters);
            // No legal move is left on a board that is not cleared, so the game counts as lost.
            if (next.empty())
                break;
            // A remainder instead of std::uniform_int_distribution, whose results differ between
            // standard libraries and would break the promise of the same games every run.
            state = next[random() % next.size()].second;
        }
        // Asked again here because the loop also ends at a dead end or at the move limit.
        wins += model.Cleared(state) ? 1 : 0;
    }
    return static_cast<double>(wins) / RandomGames;
}

// Each character is replaced once, so the & of a new "&lt;" is not escaped again. The double quote
// is covered because the thumbnail's path stands inside an attribute.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '<'   ? "&lt;"
               : c == '>' ? "&gt;"
               : c == '&' ? "&amp;"
               : c == '"' ? "&quot;"
                          : std::string(1, c);
    return out;
}

// The set drops repeats and sorts the names: two Ice blocks, one of them in a link group, give
// "Ice, linked".
std::string Kinds(const LevelData& level) {
    std::set<std::string> kinds;
    for (const BlockDef& block : level.blocks) {
        kinds.insert(std::string(ToName(block.kind)) +
                     (block.kind == BlockKind::Chained && block.keySnake >= 0 ? " (key)" : ""));
        if (block.linkGroup != 0)
            kinds.insert("linked");
    }
    std::string text;
    for (const auto& kind : kinds)
        text += (text.empty() ? "" : ", ") + kind;
    return text;
}

// Par (left scale) and states (right scale, logarithmic) by level number.
std::string Chart(const std::vector<Row>& rows) {
    const double width = 960, height = 320, left = 50, right = 60, top = 20, bottom = 40;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // Starting at 1 and 10 keeps both divisors below above zero, even when every par is 0 or no
    // search went past one state.
    int maxPar = 1;
    double maxStates = 10;
    for (const Row& row : rows) {
        maxPar = std::max(maxPar, row.result.par);
        maxStates = std::max(maxStates, static_cast<double>(row.result.states));
    }
    // Rounded up to a whole power of ten, so the axis ends on a label: 25000 states give 5, a top
    // of 1e5.
    const double logMax = std::ceil(std::log10(maxStates));
    // The middle of the level's slot. With 10 rows a slot is 85 wide and the first point lies at
    // 50 + 42.5 = 92.5. It divides by the number of rows, which ReportCommand makes sure is not
    // zero.
    auto x = [&](std::size_t i) {
        return left + plotW * (static_cast<double>(i) + 0.5) / static_cast<double>(rows.size());
    };
    // SVG's y grows downwards, hence the 1 minus: par 0 lies at 280, the foot of the plot, and
    // maxPar at 20, its top.
    auto yPar = [&](int par) { return top + plotH * (1 - static_cast<double>(par) / maxPar); };
    auto yStates = [&](std::size_t states) {
        // A count of 0 is drawn as 1, since the logarithm of 0 is minus infinity.
        return top + plotH * (1 - std::log10(std::max<double>(1, static_cast<double>(states))) / logMax);
    };
    char buffer[512];
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" height=\"320\" font-size=\"11\">\n";
    // About eight grid lines: a maxPar of 30 gives steps of 3. Below 8 the division yields 0, and
    // without the lower bound of 1 the loop would never end.
    for (int p = 0; p <= maxPar; p += std::max(1, maxPar / 8)) {
        std::snprintf(
            buffer, sizeof buffer,
            "<line x1=\"%g\" x2=\"%g\" y1=\"%g\" y2=\"%g\" stroke=\"#ddd\"/><text x=\"%g\" y=\"%g\" "
            "text-anchor=\"end\">%d</text>\n",
            left, width - right, yPar(p), yPar(p), left - 6, yPar(p) + 4, p);
        svg += buffer;
    }
    for (int e = 0; e <= static_cast<int>(logMax); ++e) {
        std::snprintf(buffer, sizeof buffer, "<text x=\"%g\" y=\"%g\" fill=\"#c60\">1e%d</text>\n",
                      width - right + 6, yStates(static_cast<std::size_t>(std::pow(10, e))) + 4, e);
        svg += buffer;
    }
    std::string par, states;
    // SVG paints in document order, so the bars go in before the two lines that must stay visible
    // over them. A share of 0.25 gives a bar 65 high from y 215 down to the foot at 280.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double barWidth = plotW / static_cast<double>(rows.size()) * 0.7;
        std::snprintf(buffer, sizeof buffer,
                      "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"#9d9\"/>\n",
                      x(i) - barWidth / 2, top + plotH * (1 - rows[i].randomWins), barWidth,
                      plotH * rows[i].randomWins);
        svg += buffer;
    }
    // The points are gathered in two strings for the polylines added after the loop, while the
    // labels go straight into the page.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%g,%g ", x(i), yPar(rows[i].result.par));
        par += buffer;
        std::snprintf(buffer, sizeof buffer, "%g,%g ", x(i), yStates(rows[i].result.states));
        states += buffer;
        // Labels the first level and then each fifth: 1, 5, 10, 15.
        if (i % 5 == 4 || i == 0) {
            std::snprintf(buffer, sizeof buffer,
                          "<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">%zu</text>\n", x(i),
                          height - bottom + 16, i + 1);
            svg += buffer;
        }
    }
    svg += "<polyline fill=\"none\" stroke=\"#36c\" stroke-width=\"2\" points=\"" + par + "\"/>\n";
    svg += "<polyline fill=\"none\" stroke=\"#c60\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\" points=\"" +
           states + "\"/>\n";
    std::snprintf(
        buffer, sizeof buffer,
        "<text x=\"%g\" y=\"14\" fill=\"#36c\">par (steps)</text><text x=\"%g\" y=\"14\" fill=\"#393\" "
        "text-anchor=\"middle\">bars: random play wins within %d moves (0 to 100 %%)</text>"
        "<text x=\"%g\" y=\"14\" fill=\"#c60\" text-anchor=\"end\">states searched (log)</text>"
        "<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">level</text>\n",
        left, left + plotW / 2, RandomMoves, width - right, left + plotW / 2, height - 6);
    return svg + buffer + "</svg>\n";
}

std::string Page(const std::vector<Row>& rows) {
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Level pack</title><style>"
        "body{font-family:sans-serif;margin:24px}table{border-collapse:collapse}"
        "td,th{border:1px solid #ccc;padding:4px 8px;text-align:left;vertical-align:middle}"
        "img{height:160px}</style></head><body>\n<h1>Level pack: " +
        Plural::Count(static_cast<long long>(rows.size()), "level", "levels") + "</h1>\n" + Chart(rows) +
        "<table>\n<tr><th>#</th><th>board</th><th>name</th><th>size</th><th>kinds</th>"
        "<th>lesson</th><th>snakes</th><th>par</th><th>states</th><th>branching</th>"
        "<th>shortest solutions</th><th>random wins</th><th>time limit</th><th>fair minimum</th></tr>\n";
    char buffer[1024];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const LevelData& level = row.level;
        int snakes = LevelModel::BuiltSnakes(level);
        // A booster lesson is shown by the booster's name even when the level has a tutorial text
        // as well.
        std::string lesson = level.boosterTutorial != BoosterMode::None
                                 ? std::string(ToName(level.boosterTutorial))
                             : level.tutorialText.empty() ? ""
                                                          : "tutorial";
        // An empty solvable means the search stopped at its limit, which is not the same as
        // "none", a finished search without a solution.
        std::string par = row.result.solvable
                              ? (*row.result.solvable ? std::to_string(row.result.par) : "none")
                              : "over the limit";
        std::snprintf(
            buffer, sizeof buffer,
            "<tr><td>%zu</td><td><img src=\"%s\" alt=\"\"></td><td>%s</td><td>%dx%d</td><td>%s</td>"
            "<td>%s</td><td>%d</td><td>%s</td><td>%zu</td><td>%.1f</td><td>%.0f</td><td>%.0f %%</td>"
            "<td>%g s</td><td>%g s</td></tr>\n",
            i + 1, Escape(row.thumbnail).c_str(), Escape(level.name).c_str(), level.width, level.height,
            Escape(Kinds(level)).c_str(), lesson.c_str(), snakes, par.c_str(), row.result.states,
            row.shortest.branching, row.shortest.count, 100 * row.randomWins,
            static_cast<double>(level.timeLimit),
            static_cast<double>(FairTime::Minimum(row.result.BoardMoves(), snakes)));
        html += buffer;
    }
    return html + "</table>\n</body></html>\n";
}

}  // namespace

int ReportCommand(const Words& words) {
    const Command& self = CommandNamed("report");
    if (words.size() != 2 || words[0].starts_with("--") || words[1].starts_with("--"))
        return UsageError(self, "name the level folder and the page to write");
    const std::filesystem::path folder = words[0], page = words[1];
    // For out/pack.html the pictures go to out/pack-thumbs. Rows keep the path from the page's
    // folder, so the page and its pictures can be moved together.
    const std::string thumbs = page.stem().string() + "-thumbs";
    // Before the work, which takes a while for a pack; a thumbnail that cannot be written is named later.
    if (auto problem = LevelFiles::CheckWritable(page)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(page.parent_path() / thumbs, error);
    std::vector<Row> rows;
    for (const auto& file : LevelFiles::Levels(folder)) {
        std::string unread;
        auto text = LevelFiles::Read(file, &unread);
        if (!text) {
            std::fprintf(stderr, "%s; left out\n", unread.c_str());
            continue;
        }
        auto level = LevelData::FromJson(*text, file.string());
        if (!level) {
            std::fprintf(stderr, "%s: does not load (run validate); left out\n", file.string().c_str());
            continue;
        }
        // The same options serve the solver, the count of shortest solutions and the random games,
        // so the figures of a row describe one and the same game.
        const SolveOptions options = SolveOptions::Granted(*level, LevelFiles::LevelNumber(file));
        Row row;
        row.level = *level;
        row.result = LevelSolver::Solve(*level, options);
        // Checked before the slower work below, which would have no valid board to work on.
        if (row.result.refused) {
            std::fprintf(stderr, "%s: %s (run validate); left out\n", file.string().c_str(),
                         row.result.refused->c_str());
            continue;
        }
        row.shortest = LevelSolver::Shortest(*level, options);
        row.randomWins = RandomWins(*level, options);
        row.thumbnail = thumbs + "/" + level->name + ".png";
        // A failed thumbnail costs only the picture: the row keeps its figures and stays in the
        // table.
        if (auto problem =
                LevelThumbnail::RenderApart(file.string(), (page.parent_path() / row.thumbnail).string()))
            std::fprintf(stderr, "%s\n", problem->c_str());
        rows.push_back(std::move(row));
    }
    // Has to come before Page, as Chart divides by the number of rows.
    if (rows.empty()) {
        std::fprintf(stderr, "%s: no level records\n", folder.string().c_str());
        return 2;
    }
    return WriteFileAtomically(page, Page(rows)) ? 0 : 2;
}

}  // namespace wr

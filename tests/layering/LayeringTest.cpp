// The folders of src/ include each other only as src/layers.txt allows: no include may reach
// up a layer, and only the engine layer and the app talk to SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = fs::path(RAVENOUS_SOURCE_DIR) / "src";

using Table = std::map<std::string, std::set<std::string>>;

Table ReadTable(const fs::path& file) {
    Table table;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::istringstream rest(line.substr(colon + 1));
        std::set<std::string>& allowed = table[line.substr(0, colon)];
        for (std::string folder; rest >> folder;)
            allowed.insert(folder);
    }
    return table;
}

// The folder a path inside src/ (or an include written relative to it) belongs to; the
// species are a folder of their own inside npc/.
std::string FolderOf(const std::string& relative) {
    if (relative.rfind("npc/species/", 0) == 0)
        return "npc/species";
    const size_t slash = relative.find('/');
    return slash == std::string::npos ? "" : relative.substr(0, slash);
}

// The folder an include line reaches, "SDL" for SDL's headers, or "" for anything else.
std::string IncludedFolder(const std::string& line, const Table& table) {
    static const std::regex quoted(R"(^\s*#\s*include\s+"([^"]+)\")");
    static const std::regex angled(R"(^\s*#\s*include\s+<(SDL[^>]*)>)");
    std::smatch m;
    if (std::regex_search(line, m, angled))
        return "SDL";
    if (!std::regex_search(line, m, quoted))
        return "";
    const std::string folder = FolderOf(m[1].str());
    return table.count(folder) ? folder : "";
}

struct Include {
    std::string file;
    int line;
    std::string from, to;
};

std::vector<Include> ForbiddenIncludes(const Table& table, std::set<std::string>& unlisted) {
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string relative = fs::relative(entry.path(), SOURCE).generic_string();
        const std::string from = FolderOf(relative);
        if (!table.count(from)) {
            unlisted.insert(from);
            continue;
        }
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            const std::string to = IncludedFolder(text, table);
            if (to.empty() || to == from || (to == "platform" && from != "platform"))
                continue;
            if (!table.at(from).count(to))
                out.push_back({relative, n, from, to});
        }
    }
    return out;
}

TEST(Layering, EveryIncludeIsAnEdgeTheTableAllows) {
    const Table table = ReadTable(SOURCE / "layers.txt");
    ASSERT_TRUE(table.count("platform") && table.count("level") && table.count("app")) << "src/layers.txt";
    std::set<std::string> unlisted;
    for (const Include& i : ForbiddenIncludes(table, unlisted))
        ADD_FAILURE() << "src/" << i.file << ":" << i.line << " includes "
                      << (i.to == "SDL" ? "SDL" : i.to + "/") << ", but " << i.from
                      << "/ may not (src/layers.txt)";
    for (const std::string& folder : unlisted)
        ADD_FAILURE() << "src/" << folder << "/ is not in src/layers.txt";
}

// The table itself only points downwards: no two folders may include each other, however
// indirectly.
TEST(Layering, TheTableHasNoLoops) {
    const Table table = ReadTable(SOURCE / "layers.txt");
    std::map<std::string, int> state;  // 1 on the current walk, 2 done
    std::vector<std::string> walk;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        walk.push_back(folder);
        if (auto it = table.find(folder); it != table.end())
            for (const std::string& next : it->second) {
                if (state[next] == 1) {
                    std::string loop;
                    for (const std::string& f : walk)
                        loop += f + " -> ";
                    ADD_FAILURE() << "a loop: " << loop << next;
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        walk.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, allowed] : table)
        if (state[folder] == 0)
            visit(folder);
}

}  // namespace

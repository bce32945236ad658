/*
 * Reads an orthogonal, finite Tiled XML map, with the tile set and template files it refers to,
 * into a TiledMap. The text passes through one Parser: header, then tile sets, then layers with
 * their objects, then two checks of the tile numbers used. Tile sets must be complete before
 * layers, because a template's tile is renumbered against them. Parser methods report bad input by
 * throwing TiledError through Fail, and LoadFromText turns what is thrown into a result holding an
 * error text. Files are fetched through a reader callback, so a map can also be loaded from
 * something other than the disk.
 */
#include "platform/tiled/TiledMapLoader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <new>
#include <sstream>

#include "platform/tiled/TiledDataDecoder.h"
#include "platform/tiled/TiledError.h"

namespace fs = std::filesystem;

namespace rv::platform {

namespace {

// Coordinates beyond this are no real map's and would overflow later float arithmetic.
constexpr double MAX_COORDINATE = 1e9;
// Upper limit for first GIDs, tile ids and tile counts. At 268435455 it leaves the top four bits
// of a 32-bit GID unused.
constexpr long long MAX_GID = 0x0FFFFFFF;

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

size_t LineOf(std::string_view text, ptrdiff_t offset) {
    size_t end = std::min(text.size(), size_t(std::max<ptrdiff_t>(offset, 0)));
    return size_t(std::count(text.begin(), text.begin() + ptrdiff_t(end), '\n')) + 1;
}

// A parsed template file as kept in the cache. Its object's GID is already in the map's numbering,
// not in the template file's own.
struct Template {
    TiledObject object;
    bool hasGid = false;
};

// State for reading one map: the tile budget is used up, the template cache holds GIDs of that
// map, and an error leaves baseDir wherever it was. LoadFromText therefore makes a new Parser for
// each load.
class Parser {
public:
    explicit Parser(const TiledMapLoader::FileReader& reader_) : reader(reader_) {}

    // Runs the steps in a fixed order: header and size limits, base directory, tile sets, layers,
    // checks. Each step relies on the ones before it, and the first failure abandons the whole
    // map.
    TiledMap ParseMap(std::string_view text, const fs::path& file) {
        // Must come before the first possible Fail, so that errors carry the map's name.
        FileScope scope(*this, file);
        if (LooksLikeJson(text))
            Fail("JSON maps are not supported; save as .tmx");
        pugi::xml_document doc;
        Parse(doc, text);
        // Nodes are handles into doc, so doc has to stay alive until the last of them has been
        // read.
        pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "map")
            Fail("not a Tiled map (root element " + Quote(root.name()) + ")");

        TiledMap map;
        map.file = file;
        map.version = root.attribute("version").value();
        map.tiledVersion = root.attribute("tiledversion").value();
        map.type = root.attribute("class").value();
        std::string orientation = root.attribute("orientation").value();
        if (orientation != "orthogonal")
            Fail(orientation.empty() ? "map has no orientation"
                                     : "unsupported orientation " + Quote(orientation));
        // Int has already refused values other than 0 and 1, so comparing with 1 covers what
        // remains.
        if (Int(root, "infinite", 0, 0, 1) == 1)
            Fail("infinite maps are not supported");
        if (auto ro = root.attribute("renderorder"))
            map.renderOrder = ro.value();
        map.width = int(Int(root, "width", -1, 1, 1 << 20, true));
        map.height = int(Int(root, "height", -1, 1, 1 << 20, true));
        map.tileWidth = int(Int(root, "tilewidth", -1, 1, 1 << 16, true));
        map.tileHeight = int(Int(root, "tileheight", -1, 1, 1 << 16, true));
        // Both sides may be as large as 1048576, and their product would overflow an int, so they
        // are widened before multiplying.
        if (size_t(map.width) * size_t(map.height) > TiledMapLoader::MAX_LAYER_TILES)
            Fail("map of " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                 " tiles is too large");
        map.nextObjectId = int(Int(root, "nextobjectid", 0, 0, INT32_MAX));
        map.backgroundColor = root.attribute("backgroundcolor").value();
        map.properties = Properties(root, 0);

        // Relative sources in the map start from the map's own folder. This has to be set before
        // the tile sets, whose files and images go through Join.
        baseDir = file.parent_path();
        for (pugi::xml_node ts : root.children("tileset"))
            map.tilesets.push_back(MapTileset(ts));
        // Sorting brings equal first GIDs next to each other, so the loop below finds duplicates
        // by comparing neighbours.
        std::stable_sort(
            map.tilesets.begin(), map.tilesets.end(),
            [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
        for (size_t i = 1; i < map.tilesets.size(); ++i)
            if (map.tilesets[i].firstGid == map.tilesets[i - 1].firstGid)
                Fail("two tile sets start at GID " + std::to_string(map.tilesets[i].firstGid));
        // Lets TemplateGid see the finished tile sets while objects are read. It points to a local
        // variable, so it is cleared again before the map is returned.
        currentMap = &map;
        Layers(root, map.layers, map.width, map.height, 0);
        currentMap = nullptr;
        // A GID in no tile set only adds a warning here, while CheckTileIds refuses the map for a
        // tile missing from the set it belongs to.
        CheckGids(map);
        CheckTileIds(map);
        return map;
    }

private:
    // Errors name the innermost file being read.
    struct FileScope {
        // Pushes on entry and pops on exit, also when an exception leaves the scope. Fail builds
        // its message before the stack unwinds, so the innermost name is still on top. A copy
        // would pop twice, hence no copying.
        FileScope(Parser& p_, const fs::path& file) : p(p_) { p.files.push_back(file); }
        ~FileScope() { p.files.pop_back(); }
        FileScope(const FileScope&) = delete;
        FileScope& operator=(const FileScope&) = delete;
        Parser& p;
    };

    // Being noreturn, it lets functions such as Bool and TemplateGid end in a Fail without a
    // return statement.
    [[noreturn]] void Fail(const std::string& what) const {
        throw TiledError((files.empty() ? std::string("?") : files.back().string()) + ": " + what);
    }

    // The encoding is fixed to UTF-8 instead of being guessed from the bytes. pugixml copies the
    // buffer, so the text need not outlive the call.
    void Parse(pugi::xml_document& doc, std::string_view text) const {
        pugi::xml_parse_result r =
            doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!r)
            Fail("bad XML: " + std::string(r.description()) + " (line " +
                 std::to_string(LineOf(text, r.offset)) + ")");
    }

    // Called before the file's own FileScope is opened, so a missing file is reported under the
    // name of the file that refers to it. An empty reader counts as unreadable.
    std::string Read(const fs::path& path, std::string_view what, std::string_view source) const {
        std::optional<std::string> text = reader ? reader(path) : std::nullopt;
        if (!text)
            Fail(std::string(what) + " " + Quote(source) + " is missing or unreadable (" + path.string() +
                 ")");
        return std::move(*text);
    }

    // --- attributes ---

    long long Int(pugi::xml_node n, const char* name, long long def, long long lo, long long hi,
                  bool required = false) const {
        pugi::xml_attribute a = n.attribute(name);
        // A missing attribute gives the default without a range check. Required attributes pass -1
        // as a default that is not used.
        if (!a) {
            if (required)
                Fail(std::string("<") + n.name() + "> has no " + name);
            return def;
        }
        std::string_view s = a.value();
        long long v = 0;
        // Parsing must succeed and also reach the end of the text, so "12px", "1.5", " 3" and an
        // empty value are all refused.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size())
            Fail(std::string("<") + n.name() + "> has a bad " + name + " " + Quote(s));
        if (v < lo || v > hi)
            Fail(std::string("<") + n.name() + "> has " + name + " " + Quote(s) + " out of range");
        return v;
    }

    double Real(std::string_view s, const std::string& what) const {
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size())
            Fail("bad number " + Quote(s) + " in " + what);
        // from_chars accepts "inf" and "nan" as valid numbers, so they have to be caught here. The
        // limit applies to both signs.
        if (!std::isfinite(v) || std::fabs(v) > MAX_COORDINATE)
            Fail("number " + Quote(s) + " out of range in " + what);
        return v;
    }

    // The limit is checked on the double, before it is narrowed to float. The name passed on makes
    // the error point to the element and attribute.
    float Float(pugi::xml_node n, const char* name, float def) const {
        pugi::xml_attribute a = n.attribute(name);
        return a ? float(Real(a.value(), std::string("<") + n.name() + "> " + name)) : def;
    }

    bool Bool(pugi::xml_node n, const char* name, bool def) const {
        pugi::xml_attribute a = n.attribute(name);
        if (!a)
            return def;
        std::string_view s = a.value();
        if (s == "1" || s == "true")
            return true;
        if (s == "0" || s == "false")
            return false;
        Fail(std::string("<") + n.name() + "> has a bad " + name + " " + Quote(s));
    }

    // Reads into 64 bits first, so that a value above 32 bits is refused instead of wrapped; flag
    // bits in the upper part are kept. A missing attribute reads as empty text and fails, so
    // callers test for it first.
    uint32_t Gid(pugi::xml_node n, const char* name) const {
        std::string_view s = n.attribute(name).value();
        uint64_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || v > UINT32_MAX)
            Fail(std::string("<") + n.name() + "> has a bad " + name + " " + Quote(s));
        return uint32_t(v);
    }

    // Normalizes the text of the path without touching the disk: "maps" with "../tiles/a.tsx"
    // gives "tiles/a.tsx". Template caching and the matching of template tile sets compare these
    // paths, so both need the same spelling for the same file. An absolute source replaces the
    // base directory.
    fs::path Join(std::string_view source) const { return (baseDir / fs::path(source)).lexically_normal(); }

    // --- properties ---

    TiledPropertyList Properties(pugi::xml_node holder, int depth) const {
        // The depth counts enclosing class properties and starts at 0 for the holder itself. It is
        // passed on unchanged here; Property raises it when it reads members.
        std::vector<TiledProperty> items;
        for (pugi::xml_node props : holder.children("properties"))
            for (pugi::xml_node p : props.children("property"))
                items.push_back(Property(p, depth));
        return TiledPropertyList(std::move(items));
    }

    TiledProperty Property(pugi::xml_node n, int depth) const {
        // The transparent comparator allows lookups with a string_view without building a string.
        static const std::map<std::string, TiledPropertyType, std::less<>> TYPES = {
            {"string", TiledPropertyType::String}, {"int", TiledPropertyType::Int},
            {"float", TiledPropertyType::Float},   {"bool", TiledPropertyType::Bool},
            {"color", TiledPropertyType::Color},   {"file", TiledPropertyType::File},
            {"object", TiledPropertyType::Object}, {"class", TiledPropertyType::Class}};
        TiledProperty p;
        p.name = n.attribute("name").value();
        if (p.name.empty())
            Fail("a property has no name");
        // A property without a type attribute is a string. An unknown type is an error and does
        // not fall back to string.
        std::string_view type = n.attribute("type") ? n.attribute("type").value() : "string";
        auto it = TYPES.find(type);
        if (it == TYPES.end())
            Fail("property " + Quote(p.name) + " has unknown type " + Quote(type));
        p.type = it->second;
        p.propertyType = n.attribute("propertytype").value();
        if (p.type == TiledPropertyType::Class) {
            // Property and Properties call each other for class members, so this limit also bounds
            // the stack used by a deeply nested file.
            if (depth >= TiledMapLoader::MAX_DEPTH)
                Fail("class property " + Quote(p.name) + " nests too deep");
            p.members = Properties(n, depth + 1).Items();
            return p;
        }
        // Multi-line strings are written as the element's text.
        p.value = n.attribute("value") ? n.attribute("value").value() : n.text().get();
        return p;
    }

    // --- tile sets ---

    TiledImage Image(pugi::xml_node n) const {
        TiledImage img;
        img.source = n.attribute("source").value();
        // The path stays empty when there is no source, because joining an empty text would yield
        // the folder itself.
        if (!img.source.empty())
            img.path = Join(img.source);
        img.width = int(Int(n, "width", 0, 0, 1 << 24));
        img.height = int(Int(n, "height", 0, 0, 1 << 24));
        img.transparentColor = n.attribute("trans").value();
        return img;
    }

    // Handles both forms: a tile set written inside the map, and a reference to an external file.
    // The first GID is taken from the map's element in both cases, since it is this map's
    // numbering and not part of the shared file.
    TiledTileset MapTileset(pugi::xml_node n) {
        uint32_t firstGid = uint32_t(Int(n, "firstgid", -1, 1, MAX_GID, true));
        std::string source = n.attribute("source").value();
        // An embedded set keeps an empty path, and its images are resolved from the map's folder.
        if (source.empty()) {
            TiledTileset ts = TilesetBody(n);
            ts.firstGid = firstGid;
            return ts;
        }
        fs::path path = Join(source);
        std::string text = Read(path, "tile set", source);
        fs::path savedBase = baseDir;
        // Images and templates named in the file are relative to that file, so the base moves
        // there while its body is read. It is put back by hand below; an exception skips that, but
        // also ends the whole load.
        baseDir = path.parent_path();
        FileScope scope(*this, path);
        pugi::xml_document doc;
        Parse(doc, text);
        pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "tileset")
            Fail("not a Tiled tile set (root element " + Quote(root.name()) + ")");
        // The reference goes one level deep, so tile set files cannot form a chain or a loop.
        if (root.attribute("source"))
            Fail("a tile set file cannot refer to another tile set");
        TiledTileset ts = TilesetBody(root);
        ts.firstGid = firstGid;
        ts.source = source;
        ts.path = path;
        baseDir = savedBase;
        return ts;
    }

    // Shared by embedded and external sets. It leaves first GID, source and path to MapTileset,
    // and expects baseDir to be the folder of the file the node came from.
    TiledTileset TilesetBody(pugi::xml_node n) {
        TiledTileset ts;
        ts.name = n.attribute("name").value();
        ts.type = n.attribute("class").value();
        std::string label = "tile set " + Quote(ts.name);
        ts.tileWidth = int(Int(n, "tilewidth", -1, 1, 1 << 16, true));
        ts.tileHeight = int(Int(n, "tileheight", -1, 1, 1 << 16, true));
        ts.spacing = int(Int(n, "spacing", 0, 0, 1 << 16));
        ts.margin = int(Int(n, "margin", 0, 0, 1 << 16));
        ts.tileCount = int(Int(n, "tilecount", 0, 0, MAX_GID));
        ts.columns = int(Int(n, "columns", 0, 0, MAX_GID));
        if (auto a = n.attribute("objectalignment"))
            ts.objectAlignment = a.value();
        if (auto a = n.attribute("tilerendersize"))
            ts.tileRenderSize = a.value();
        if (auto a = n.attribute("fillmode"))
            ts.fillMode = a.value();
        if (pugi::xml_node off = n.child("tileoffset"))
            ts.tileOffset = {Float(off, "x", 0), Float(off, "y", 0)};
        if (pugi::xml_node img = n.child("image"))
            ts.image = Image(img);
        // Older files and hand-made ones leave the columns out; the editor counts them then.
        if (ts.columns == 0 && !ts.image.Empty())
            ts.columns = ts.ColumnsFor(ts.image.width);
        ts.properties = Properties(n, 0);
        for (pugi::xml_node t : n.children("tile")) {
            TiledTile tile;
            tile.id = int(Int(t, "id", -1, 0, MAX_GID, true));
            // The tile's class may be stored under "class" or "type"; "class" wins when both are
            // present.
            tile.type = t.attribute("class") ? t.attribute("class").value() : t.attribute("type").value();
            tile.properties = Properties(t, 0);
            if (pugi::xml_node img = t.child("image"))
                tile.image = Image(img);
            tile.x = int(Int(t, "x", 0, 0, 1 << 24));
            tile.y = int(Int(t, "y", 0, 0, 1 << 24));
            tile.width = int(Int(t, "width", 0, 0, 1 << 24));
            tile.height = int(Int(t, "height", 0, 0, 1 << 24));
            // Collision shapes go through the same reader as map objects, so the same shape and
            // size rules hold for them. Shapes of several object groups end up in one list.
            for (pugi::xml_node og : t.children("objectgroup"))
                for (pugi::xml_node o : og.children("object"))
                    tile.collision.push_back(Object(o));
            if (pugi::xml_node anim = t.child("animation"))
                for (pugi::xml_node f : anim.children("frame"))
                    tile.animation.push_back({int(Int(f, "tileid", -1, 0, MAX_GID, true)),
                                              int(Int(f, "duration", 0, 0, INT32_MAX))});
            ts.tiles.push_back(std::move(tile));
        }
        // As with the tile sets, sorting puts equal ids side by side for the duplicate check
        // below.
        std::stable_sort(ts.tiles.begin(), ts.tiles.end(),
                         [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
        for (size_t i = 1; i < ts.tiles.size(); ++i)
            if (ts.tiles[i].id == ts.tiles[i - 1].id)
                Fail(label + " describes tile " + std::to_string(ts.tiles[i].id) + " twice");
        return ts;
    }

    // --- objects ---

    const Template& LoadTemplate(std::string_view source) {
        fs::path path = Join(source);
        auto found = templates.find(path);
        if (found != templates.end())
            return found->second;
        std::string text = Read(path, "object template", source);
        fs::path savedBase = baseDir;
        // The template's tile set source is relative to the template file, so TemplateGid has to
        // run before the base is restored.
        baseDir = path.parent_path();
        FileScope scope(*this, path);
        pugi::xml_document doc;
        Parse(doc, text);
        pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "template")
            Fail("not a Tiled object template (root element " + Quote(root.name()) + ")");
        pugi::xml_node on = root.child("object");
        if (!on)
            Fail("object template has no object");
        // Without this, Object would call back into LoadTemplate, and two templates naming each
        // other would recurse without end.
        if (on.attribute("template"))
            Fail("an object template cannot use another template");
        Template t;
        t.object = Object(on);
        t.hasGid = bool(on.attribute("gid"));
        // A GID whose id is 0 names no tile, so there is nothing to renumber; Object has already
        // made such an object a rectangle.
        if (t.hasGid && TiledGid::Decode(t.object.gid).id != 0)
            t.object.gid = TemplateGid(root, t.object.gid);
        baseDir = savedBase;
        return templates.emplace(path, std::move(t)).first->second;
    }

    // A template's tile refers to its own tile set entry; the map includes the same tile set.
    uint32_t TemplateGid(pugi::xml_node root, uint32_t raw) const {
        // The flag bits have to be split off first, or the id would look far larger than any first
        // GID.
        TiledGid g = TiledGid::Decode(raw);
        pugi::xml_node bestNode;
        uint32_t bestFirst = 0;
        for (pugi::xml_node ts : root.children("tileset")) {
            uint32_t first = uint32_t(Int(ts, "firstgid", -1, 1, MAX_GID, true));
            // The owner is the set with the highest first GID not above the id. With sets starting
            // at 1 and 101, tile 130 belongs to the second.
            if (first <= g.id && first >= bestFirst) {
                bestFirst = first;
                bestNode = ts;
            }
        }
        if (!bestNode)
            Fail("object template's tile " + std::to_string(g.id) + " has no tile set");
        std::string source = bestNode.attribute("source").value();
        // Tile sets are matched by path, which an embedded one does not have.
        if (source.empty())
            Fail("object template's tile set must be an external .tsx file");
        fs::path path = Join(source);
        if (currentMap)
            for (const TiledTileset& ts : currentMap->tilesets)
                if (ts.path == path) {
                    // Keeps the tile's place within its set and moves it to the map's numbering:
                    // tile 130 in a set starting at 101 is local tile 29, and becomes 330 if the
                    // map starts that set at 301. The sum is made in 64 bits so the range check
                    // sees the true value.
                    uint64_t id = uint64_t(ts.firstGid) + (g.id - bestFirst);
                    if (id > uint64_t(MAX_GID))
                        Fail("object template's tile " + std::to_string(g.id) + " is out of range");
                    // The flags of the original GID are put back on the new id.
                    return (raw & TiledGid::FLAG_MASK) | uint32_t(id);
                }
        Fail("object template's tile set " + Quote(source) + " is not one of the map's tile sets");
    }

    // Reads pairs separated by whitespace, as in "0,0 16,0 16,16", which gives three points.
    // Spaces around a comma are not accepted, since they would split the pair.
    std::vector<Vec2> Points(pugi::xml_node n, const std::string& what) const {
        std::vector<Vec2> pts;
        std::string_view s = n.attribute("points").value();
        size_t i = 0;
        auto skipSpace = [&] {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t'))
                ++i;
        };
        while (true) {
            skipSpace();
            if (i == s.size())
                break;
            size_t j = s.find_first_of(" \n\r\t", i);
            if (j == std::string_view::npos)
                j = s.size();
            std::string_view pair = s.substr(i, j - i);
            size_t comma = pair.find(',');
            if (comma == std::string_view::npos)
                Fail("bad point " + Quote(pair) + " in " + what);
            // Splitting at the first comma leaves any further one in the second half, so "1,2,3"
            // fails as a bad number, as does "5,".
            pts.push_back(
                {float(Real(pair.substr(0, comma), what)), float(Real(pair.substr(comma + 1), what))});
            i = j;
        }
        if (pts.empty())
            Fail(what + " has no points");
        return pts;
    }

    // Starts from a copy of the template's object, if one is named, and lets the attributes
    // present on the node replace its values. Used for map objects, tile collision shapes and the
    // object inside a template file.
    TiledObject Object(pugi::xml_node n) {
        TiledObject o;
        std::string templateSource = n.attribute("template").value();
        if (!templateSource.empty()) {
            o = LoadTemplate(templateSource).object;
            o.templateFile = templateSource;
        }
        // The defaults from here on are the object's current values, so an absent attribute keeps
        // what the template gave.
        o.id = int(Int(n, "id", o.id, INT32_MIN, INT32_MAX));
        std::string label = "object " + std::to_string(o.id);
        if (auto a = n.attribute("name"))
            o.name = a.value();
        if (auto a = n.attribute("class"))
            o.type = a.value();
        else if (auto t = n.attribute("type"))
            o.type = t.value();
        // Position is the exception: it comes from the node alone, and a missing coordinate is 0
        // whatever the template says.
        o.position = {Float(n, "x", 0.0f), Float(n, "y", 0.0f)};
        o.width = Float(n, "width", o.width);
        o.height = Float(n, "height", o.height);
        o.rotation = Float(n, "rotation", o.rotation);
        o.visible = Bool(n, "visible", o.visible);
        if (n.attribute("gid")) {
            o.gid = Gid(n, "gid");
            // A GID with id 0, with or without flags, does not make a tile object.
            o.shape = TiledGid::Decode(o.gid).id != 0 ? TiledObjectShape::Tile : TiledObjectShape::Rectangle;
        }
        // Checked after the merge, so it covers sizes from the template as well.
        if (o.width < 0 || o.height < 0)
            Fail(label + " has a negative size");
        for (pugi::xml_node c : n.children()) {
            // Skips comments and text between the elements, which are not shapes.
            if (c.type() != pugi::node_element)
                continue;
            std::string_view name = c.name();
            if (name == "properties")
                continue;
            // This also applies when the tile came from the template and the shape from the map's
            // own node.
            if (o.shape == TiledObjectShape::Tile)
                Fail(label + " is a tile object and cannot have a <" + std::string(name) + "> shape");
            // Drops points inherited from the template. Otherwise an ellipse replacing a
            // template's polygon would still carry the polygon's corners.
            o.points.clear();
            if (name == "ellipse")
                o.shape = TiledObjectShape::Ellipse;
            else if (name == "point")
                o.shape = TiledObjectShape::Point;
            else if (name == "polygon") {
                o.shape = TiledObjectShape::Polygon;
                o.points = Points(c, label + " polygon");
            } else if (name == "polyline") {
                o.shape = TiledObjectShape::Polyline;
                o.points = Points(c, label + " polyline");
            } else if (name == "text") {
                o.shape = TiledObjectShape::Text;
                o.text = c.text().get();
            } else {
                Fail(label + " has an unknown shape <" + std::string(name) + ">");
            }
        }
        // Merged into the template's properties, where an assignment would drop them.
        o.properties.Merge(Properties(n, 0));
        return o;
    }

    // --- layers ---

    void Layers(pugi::xml_node parent, std::vector<TiledLayer>& out, int mapWidth, int mapHeight, int depth) {
        // Layers are appended in document order. Other children, such as properties and tile sets,
        // are passed over here.
        for (pugi::xml_node c : parent.children()) {
            std::string_view name = c.name();
            TiledLayerKind kind;
            if (name == "layer")
                kind = TiledLayerKind::Tile;
            else if (name == "objectgroup")
                kind = TiledLayerKind::Object;
            else if (name == "imagelayer")
                kind = TiledLayerKind::Image;
            else if (name == "group")
                kind = TiledLayerKind::Group;
            else
                continue;
            TiledLayer l;
            l.kind = kind;
            l.id = int(Int(c, "id", 0, INT32_MIN, INT32_MAX));
            l.name = c.attribute("name").value();
            l.type = c.attribute("class").value();
            l.visible = Bool(c, "visible", true);
            l.opacity = Float(c, "opacity", 1.0f);
            l.offset = {Float(c, "offsetx", 0.0f), Float(c, "offsety", 0.0f)};
            l.parallax = {Float(c, "parallaxx", 1.0f), Float(c, "parallaxy", 1.0f)};
            l.tintColor = c.attribute("tintcolor").value();
            l.properties = Properties(c, 0);
            switch (kind) {
                case TiledLayerKind::Tile:
                    TileData(c, l, mapWidth, mapHeight);
                    break;
                case TiledLayerKind::Object:
                    l.color = c.attribute("color").value();
                    if (auto a = c.attribute("draworder"))
                        l.drawOrder = a.value();
                    for (pugi::xml_node o : c.children("object"))
                        l.objects.push_back(Object(o));
                    break;
                case TiledLayerKind::Image:
                    if (pugi::xml_node img = c.child("image"))
                        l.image = Image(img);
                    break;
                case TiledLayerKind::Group:
                    // The depth grows by one per group, which bounds the recursion below.
                    if (depth >= TiledMapLoader::MAX_DEPTH)
                        Fail("group layer " + Quote(l.name) + " nests too deep");
                    Layers(c, l.layers, mapWidth, mapHeight, depth + 1);
                    break;
            }
            // Moved into the list only after its tiles, objects or child layers are filled in.
            out.push_back(std::move(l));
        }
    }

    void TileData(pugi::xml_node n, TiledLayer& l, int mapWidth, int mapHeight) {
        std::string label = "layer " + Quote(l.name);
        // A layer without a size of its own takes the map's.
        l.width = int(Int(n, "width", mapWidth, 1, 1 << 20));
        l.height = int(Int(n, "height", mapHeight, 1, 1 << 20));
        size_t count = size_t(l.width) * size_t(l.height);
        if (count > TiledMapLoader::MAX_LAYER_TILES)
            Fail(label + " is too large");
        // The per-layer limit alone would let many large layers add up, so all tile layers, also
        // those in groups, draw on one budget. Comparing before subtracting keeps the unsigned
        // budget from wrapping, and both tests come before any tile memory is reserved.
        if (count > tileBudget)
            Fail(label + ": the map has too many tiles in all");
        tileBudget -= count;
        pugi::xml_node data = n.child("data");
        if (!data)
            Fail(label + " has no tile data");
        if (data.child("chunk"))
            Fail(label + " has chunked tile data (infinite maps are not supported)");
        std::string_view encoding = data.attribute("encoding").value();
        std::string_view compression = data.attribute("compression").value();
        try {
            // No encoding means one tile element per cell. Other data goes to the decoder, which
            // is told the expected count.
            if (encoding.empty()) {
                if (!compression.empty())
                    throw TiledError("XML tile data cannot be compressed");
                l.gids.reserve(count);
                for (pugi::xml_node t : data.children("tile")) {
                    // Tested before adding, so surplus elements cannot grow the list past the size
                    // already approved.
                    if (l.gids.size() == count)
                        throw TiledError("tile data has more than " + std::to_string(count) + " tiles");
                    // A tile element without a GID is an empty cell, stored as 0 so that the cells
                    // after it keep their positions.
                    l.gids.push_back(t.attribute("gid") ? Gid(t, "gid") : 0u);
                }
                if (l.gids.size() != count)
                    throw TiledError("tile data has " + std::to_string(l.gids.size()) + " tiles, expected " +
                                     std::to_string(count));
            } else {
                l.gids = TiledDataDecoder::Decode(encoding, compression, data.text().get(), count);
            }
        } catch (const TiledError& e) {
            // Adds the file and layer to errors from the decoder and the count checks.
            Fail(label + ": " + e.what());
        }
    }

    // Looks past a UTF-8 byte order mark and leading whitespace at the first real character. It
    // runs before the XML parser, so a JSON map gets a message saying what to do instead of a
    // syntax error.
    static bool LooksLikeJson(std::string_view text) {
        if (text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3);
        const size_t first = text.find_first_not_of(" \t\r\n");
        return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
    }

    // A tile past the end of its tile set would be drawn from outside its image, or as another
    // tile set's tile once one is added: refused, naming the cell.
    void CheckTileIds(const TiledMap& map) const {
        map.ForEachLayer([&](const TiledLayer& l, const TiledLayer*) {
            // Object and image layers are left out. The width test also protects the division that
            // works out the cell.
            if (l.kind != TiledLayerKind::Tile || l.width <= 0)
                return;
            for (size_t i = 0; i < l.gids.size(); ++i) {
                const uint32_t id = TiledGid::Decode(l.gids[i]).id;
                const TiledTileset* ts = id ? map.TilesetFor(l.gids[i]) : nullptr;
                // Skips empty cells and GIDs in no tile set; CheckGids has already warned about
                // the latter.
                if (!ts)
                    continue;
                // Local ids count from 0: with a first GID of 1 and four tiles, GID 4 is local
                // tile 3 and accepted, while GID 5 is local tile 4 and refused.
                const int local = int(id - ts->firstGid);
                // Without a shared image each tile is listed on its own and ids may have gaps, so
                // the tile must exist by id; a count would not tell. With a shared image the count
                // decides, and a count of 0 is taken as not stated and lets the tile pass.
                const bool collection = ts->image.Empty();
                if (collection ? ts->Tile(local) != nullptr : (ts->tileCount <= 0 || local < ts->tileCount))
                    continue;
                // Cells are stored row by row: in a layer 10 wide, index 23 is cell (3, 2).
                const std::string cell = "(" + std::to_string(i % size_t(l.width)) + ", " +
                                         std::to_string(i / size_t(l.width)) + ")";
                Fail("layer " + Quote(l.name) + ", cell " + cell + ": tile " + std::to_string(local) +
                     " is beyond tile set " + Quote(ts->name) +
                     (collection ? std::string(", which has no such tile")
                                 : ", which has " + std::to_string(ts->tileCount) + " tiles"));
            }
        });
    }

    void CheckGids(TiledMap& map) const {
        map.ForEachLayer([&](const TiledLayer& l, const TiledLayer*) {
            // Zero means nothing found. A later bad GID overwrites an earlier one, so a layer
            // gives at most one warning, naming the last, with objects looked at after tiles.
            uint32_t bad = 0;
            for (uint32_t raw : l.gids)
                if (TiledGid::Decode(raw).id != 0 && !map.TilesetFor(raw))
                    bad = raw;
            for (const TiledObject& o : l.objects)
                if (o.shape == TiledObjectShape::Tile && !map.TilesetFor(o.gid))
                    bad = o.gid;
            if (bad)
                map.warnings.push_back("layer " + Quote(l.name) + ": GID " +
                                       std::to_string(TiledGid::Decode(bad).id) + " is in no tile set");
        });
    }

    // Held by reference, so the caller's reader must outlive the Parser.
    const TiledMapLoader::FileReader& reader;
    std::vector<fs::path> files;
    // Folder that Join starts from. MapTileset and LoadTemplate change it while they read a file
    // and then restore it.
    fs::path baseDir;
    // Keyed by normalized path, so a template used by many objects is read and renumbered once.
    std::map<fs::path, Template> templates;
    const TiledMap* currentMap = nullptr;
    size_t tileBudget = TiledMapLoader::MAX_MAP_TILES;
};

// The map in the result is left at its default, and the error text marks the failure.
TiledLoadResult Failure(std::string error) {
    TiledLoadResult r;
    r.error = std::move(error);
    return r;
}

}  // namespace

TiledLoadResult TiledMapLoader::Load(const fs::path& file) {
    return Load(file, &TiledMapLoader::ReadFile);
}

TiledLoadResult TiledMapLoader::Load(const fs::path& file, const FileReader& reader) {
    try {
        // The reader is the caller's code and may throw. The outer try turns that into a failed
        // result too, so exceptions do not reach the caller.
        std::optional<std::string> text = reader ? reader(file) : std::nullopt;
        if (!text)
            return Failure(file.string() + ": the map file is missing or unreadable");
        return LoadFromText(*text, file, reader);
    } catch (...) {
        return Failure(file.string() + ": the map file could not be read");
    }
}

TiledLoadResult TiledMapLoader::LoadFromText(std::string_view tmx, const fs::path& file,
                                             const FileReader& reader) {
    try {
        // The text is parsed as it stands; the file path serves for error messages and as the base
        // for relative sources, and is not opened here. The reader is still needed for external
        // tile sets and templates.
        Parser parser(reader);
        TiledLoadResult r;
        r.map = parser.ParseMap(tmx, file);
        return r;
    } catch (const TiledError& e) {
        // These messages already begin with a file name, perhaps that of a tile set or template,
        // so none is added. The handlers below put the map's name in front.
        return Failure(e.what());
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so it must be caught before it.
        return Failure(file.string() + ": out of memory while loading");
    } catch (const std::exception& e) {
        return Failure(file.string() + ": " + e.what());
    } catch (...) {
        return Failure(file.string() + ": unexpected failure while loading");
    }
}

std::optional<std::string> TiledMapLoader::ReadFile(const fs::path& file) {
    std::error_code ec;
    // Directories and missing paths end here; the error code overload reports trouble without
    // throwing.
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    uintmax_t size = fs::file_size(file, ec);
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (ec || size > MAX_FILE_BYTES)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(size_t(size), '\0');
    // A read that delivers fewer bytes than the size promised sets the stream's fail state, so a
    // file that shrank in between gives no result instead of a text padded with zeros. An empty
    // file gives an empty text.
    if (!in.read(text.data(), std::streamsize(size)))
        return std::nullopt;
    return text;
}

}  // namespace rv::platform

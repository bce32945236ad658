// Broken or unsupported files give an error naming the file and what is wrong, never a crash.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TiledFixtures.h"

namespace rv::test {
namespace {

using platform::TiledLoadResult;
using platform::TiledMapLoader;

// ASSERT_FALSE returns from this helper alone, so a caller's loop still goes on to its next case.
// The error must begin with the file and a colon: rfind with start 0 can match only at index 0.
// The reason may stand anywhere in the text, so callers can give just the telling part of it.
void ExpectError(const TiledLoadResult& r, const std::string& file, const std::string& what) {
    ASSERT_FALSE(r) << "loaded, expected: " << what;
    EXPECT_FALSE(r.map.has_value());
    EXPECT_EQ(r.error.rfind(file + ": ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(what), std::string::npos) << r.error;
}

TEST(TiledBrokenFile, FixturesGiveTheirError) {
    struct Case {
        const char* file;
        const char* what;
    };
    // The length cases belong together: the map has 12 tiles and a GID takes four bytes, so 12 * 4
    // = 48 bytes are expected and 44 is one tile short. The CSV case lacks one tile in the same
    // way, 11 of 12, but is counted in tiles because text has no fixed width.
    const Case cases[] = {
        {"broken_missing_tileset.tmx", "tile set 'tilesets/nowhere.tsx' is missing or unreadable"},
        {"broken_encoding.tmx", "layer 'Ground': unknown tile data encoding 'base32'"},
        {"broken_shape.tmx", "object 1 has an unknown shape <capsule>"},
        {"broken_truncated.tmx", "bad XML"},
        {"broken_isometric.tmx", "unsupported orientation 'isometric'"},
        {"broken_infinite.tmx", "infinite maps are not supported"},
        {"broken_zlib_truncated.tmx", "truncated zlib tile data"},
        {"broken_zlib_length.tmx", "zlib tile data has 44 bytes, expected 48"},
        {"broken_zstd.tmx", "unsupported tile data compression 'zstd'"},
        {"broken_csv_length.tmx", "CSV tile data has 11 tiles, expected 12"},
        {"no_such_map.tmx", "the map file is missing or unreadable"},
    };
    for (const Case& c : cases) {
        // The checks fail inside ExpectError, on the same lines for each case, so the trace is
        // what tells which fixture went wrong.
        SCOPED_TRACE(c.file);
        // The error names the map by the path handed to Load, folder included, so the same MapPath
        // result serves as the expected prefix.
        ExpectError(TiledMapLoader::Load(MapPath(c.file)), MapPath(c.file), c.what);
    }
}

// The file stops in the middle of its eighth line.
TEST(TiledBrokenFile, TruncatedXmlSaysWhere) {
    // The table above asks only for "bad XML" from this fixture; here the line number in the
    // parser's message is checked as well.
    TiledLoadResult r = TiledMapLoader::Load(MapPath("broken_truncated.tmx"));
    EXPECT_NE(r.error.find("(line 8)"), std::string::npos) << r.error;
}

// Each text is a whole map with one thing wrong.
TEST(TiledBrokenFile, InlineMapsGiveTheirError) {
    // The map element is left open, so a case adds its body and the closing tag. At 2 x 1 tiles a
    // layer needs two GIDs, or 8 bytes once decoded, which is where the expected counts below come
    // from.
    const std::string head =
        R"(<map orientation="orthogonal" width="2" height="1" tilewidth="32" tileheight="32">)";
    // The set covers GIDs 1 to 4, so the 1 and 2 used in the layers are valid and the tile data is
    // left as the one thing to complain about.
    const std::string ts =
        R"(<tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="4" columns="2"><image source="t.png"/></tileset>)";
    // Empty data gives a layer without a data element, which is the "no tile data" case.
    auto layer = [](const std::string& data) {
        return "<layer name=\"L\" width=\"2\" height=\"1\">" + data + "</layer>";
    };
    // The group is named but the objects mostly are not, so the errors point to an object by its
    // id, 4 in these cases.
    auto objects = [](const std::string& body) {
        return "<objectgroup name=\"O\">" + body + "</objectgroup>";
    };
    struct Case {
        std::string tmx;
        std::string what;
    };
    // The cases go from the outside in: the XML, the root element, the map's attributes, tile
    // data, tile sets, objects and properties. Numbers sit just past a limit: 4294967296 is 2^32,
    // one more than a 32-bit GID holds, and 1e40 is beyond the largest float, about 3.4e38. Too
    // many CSV tiles are reported as "more than 2" without a total, while too few are counted. In
    // the points "0,0 1" the second point has no comma, so only "1" is quoted.
    const Case cases[] = {
        {"", "bad XML: No document element found"},
        {"<tileset/>", "not a Tiled map (root element 'tileset')"},
        {R"(<map width="2" height="1" tilewidth="32" tileheight="32"/>)", "map has no orientation"},
        {R"(<map orientation="hexagonal" width="2" height="1" tilewidth="32" tileheight="32"/>)",
         "unsupported orientation 'hexagonal'"},
        {R"(<map orientation="orthogonal" width="two" height="1" tilewidth="32" tileheight="32"/>)",
         "<map> has a bad width 'two'"},
        {R"(<map orientation="orthogonal" width="2" height="1" tilewidth="32"/>)", "<map> has no tileheight"},
        {R"(<map orientation="orthogonal" width="0" height="1" tilewidth="32" tileheight="32"/>)",
         "<map> has width '0' out of range"},
        {R"(<map orientation="orthogonal" width="100000" height="100000" tilewidth="32" tileheight="32"/>)",
         "map of 100000 x 100000 tiles is too large"},
        {head + ts + layer("") + "</map>", "layer 'L' has no tile data"},
        {head + ts + layer(R"(<data encoding="csv">1,2,3</data>)") + "</map>",
         "CSV tile data has more than 2 tiles"},
        {head + ts + layer(R"(<data encoding="csv">1,,2</data>)") + "</map>",
         "bad character ',' in CSV tile data"},
        {head + ts + layer(R"(<data encoding="csv">1,x</data>)") + "</map>",
         "bad character 'x' in CSV tile data"},
        {head + ts + layer(R"(<data encoding="csv">1,4294967296</data>)") + "</map>",
         "tile id out of range in CSV tile data"},
        {head + ts + layer(R"(<data encoding="csv" compression="zlib">1,2</data>)") + "</map>",
         "CSV tile data cannot be compressed"},
        {head + ts + layer(R"(<data encoding="base64">AQAAAAIAAA*</data>)") + "</map>",
         "bad Base64 tile data"},
        {head + ts + layer(R"(<data encoding="base64">AQAAAA==</data>)") + "</map>",
         "tile data has 4 bytes, expected 8"},
        {head + ts + layer(R"(<data encoding="base64" compression="zlib">AQAAAAIAAAA=</data>)") + "</map>",
         "corrupt zlib tile data"},
        {head + ts + layer(R"(<data encoding="base64" compression="gzip">AQAAAAIAAAA=</data>)") + "</map>",
         "corrupt gzip tile data"},
        {head + ts + layer(R"(<data><tile gid="1"/></data>)") + "</map>",
         "tile data has 1 tiles, expected 2"},
        {head + ts + layer(R"(<data><tile gid="-1"/><tile/></data>)") + "</map>",
         "<tile> has a bad gid '-1'"},
        {head + ts +
             layer(R"(<data encoding="csv"><chunk x="0" y="0" width="2" height="1">1,2</chunk></data>)") +
             "</map>",
         "chunked tile data"},
        {head + ts + ts + "</map>", "two tile sets start at GID 1"},
        {head + R"(<tileset firstgid="0" name="t" tilewidth="32" tileheight="32"/></map>)",
         "<tileset> has firstgid '0' out of range"},
        {head + R"(<tileset firstgid="1" name="t" tileheight="32"/></map>)", "<tileset> has no tilewidth"},
        {head +
             R"(<tileset firstgid="1" name="t" tilewidth="32" tileheight="32"><tile id="1"/><tile id="1"/></tileset></map>)",
         "tile set 't' describes tile 1 twice"},
        {head + R"(<tileset firstgid="1" name="t" tilewidth="32" tileheight="32"><tile/></tileset></map>)",
         "<tile> has no id"},
        {head + objects(R"(<object id="4" x="1e40" y="0"/>)") + "</map>",
         "number '1e40' out of range in <object> x"},
        {head + objects(R"(<object id="4" x="nan" y="0"/>)") + "</map>", "number 'nan' out of range"},
        {head + objects(R"(<object id="4" x="1.5px" y="0"/>)") + "</map>",
         "bad number '1.5px' in <object> x"},
        {head + objects(R"(<object id="4" width="-3" height="2"/>)") + "</map>",
         "object 4 has a negative size"},
        {head + objects(R"(<object id="4" visible="maybe"/>)") + "</map>",
         "<object> has a bad visible 'maybe'"},
        {head + objects(R"(<object id="4"><polygon points="0,0 1"/></object>)") + "</map>",
         "bad point '1' in object 4 polygon"},
        {head + objects(R"(<object id="4"><polyline points=""/></object>)") + "</map>",
         "object 4 polyline has no points"},
        {head + objects(R"(<object id="4" gid="1"><ellipse/></object>)") + "</map>",
         "object 4 is a tile object and cannot have a <ellipse> shape"},
        {head + objects(R"(<object id="4" gid="99999999999"/>)") + "</map>",
         "<object> has a bad gid '99999999999'"},
        {head + objects(R"(<object id="4" template="nowhere.tx"/>)") + "</map>",
         "object template 'nowhere.tx' is missing or unreadable"},
        {head + R"(<properties><property name="a" type="vector" value="1"/></properties></map>)",
         "property 'a' has unknown type 'vector'"},
        {head + R"(<properties><property type="int" value="1"/></properties></map>)",
         "a property has no name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmx);
        // The text comes from memory and the path is the name that errors carry. The missing
        // template is also reported under the map's name, because the file that asks for another
        // one is to blame when that one cannot be found.
        ExpectError(TiledMapLoader::LoadFromText(c.tmx, "/virtual/inline.tmx", nullptr),
                    "/virtual/inline.tmx", c.what);
    }
}

// Once a referenced file has been read, an error in its content carries that file's name and not
// the map's, so someone with many maps on one tile set knows which file to open.
TEST(TiledBrokenFile, ErrorsInsideATilesetOrTemplateNameThatFile) {
    // These files stand in for a folder. The object in bad.tx has no id, which is why its error
    // speaks of object 0. The tile set named by tile.tx does exist, as /m/other.tsx, so that case
    // fails because the map does not list the set and not because the file is absent.
    std::map<std::string, std::string> files = {
        {"/m/bad.tsx", R"(<tileset name="t" tilewidth="32" tileheight="32"><tile id="1">)"},
        {"/m/wrong.tsx", R"(<map/>)"},
        {"/m/sub/shape.tsx",
         R"(<tileset name="t" tilewidth="32" tileheight="32"><tile id="0"><objectgroup><object id="1"><star/></object></objectgroup></tile></tileset>)"},
        {"/m/t/bad.tx", R"(<template><object><polygon points="a,b"/></object></template>)"},
        {"/m/t/empty.tx", R"(<template/>)"},
        {"/m/t/tile.tx",
         R"(<template><tileset firstgid="1" source="../other.tsx"/><object gid="1" width="32" height="32"/></template>)"},
        {"/m/other.tsx", R"(<tileset name="o" tilewidth="32" tileheight="32"/>)"},
    };
    // Keys are compared as exact strings, so a source must be joined to the folder of the file
    // that names it: "sub/shape.tsx" in /m/map.tmx has to arrive as /m/sub/shape.tsx. An unknown
    // path gives nullopt, which means a missing file and not an empty one.
    platform::TiledMapLoader::FileReader reader =
        [&](const std::filesystem::path& p) -> std::optional<std::string> {
        auto it = files.find(p.string());
        if (it == files.end())
            return std::nullopt;
        return it->second;
    };
    // This map has no tile set of its own; each case brings the single reference it is about.
    const std::string head =
        R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">)";
    struct Case {
        std::string body;
        std::string file;
        std::string what;
    };
    // Each case holds one reference in the map's body, the file that must be named and the reason.
    // The first three go through a tile set, the last three through an object template.
    const Case cases[] = {
        {R"(<tileset firstgid="1" source="bad.tsx"/>)", "/m/bad.tsx", "bad XML"},
        {R"(<tileset firstgid="1" source="wrong.tsx"/>)", "/m/wrong.tsx",
         "not a Tiled tile set (root element 'map')"},
        {R"(<tileset firstgid="1" source="sub/shape.tsx"/>)", "/m/sub/shape.tsx",
         "object 1 has an unknown shape <star>"},
        {R"(<objectgroup><object id="2" template="t/bad.tx"/></objectgroup>)", "/m/t/bad.tx",
         "bad number 'a' in object 0 polygon"},
        {R"(<objectgroup><object id="2" template="t/empty.tx"/></objectgroup>)", "/m/t/empty.tx",
         "object template has no object"},
        {R"(<objectgroup><object id="2" template="t/tile.tx"/></objectgroup>)", "/m/t/tile.tx",
         "object template's tile set '../other.tsx' is not one of the map's tile sets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The map's own path matters here, since the relative sources are resolved against its
        // folder, /m.
        ExpectError(TiledMapLoader::LoadFromText(head + c.body + "</map>", "/m/map.tmx", reader), c.file,
                    c.what);
    }
}

// Both kinds of element that can hold themselves, group layers and class properties, have a depth
// limit. The tests only show that 200 levels are past it, not where it lies.
TEST(TiledBrokenFile, DeepNestingIsRefused) {
    std::string groups, tail;
    // The comma joins both appends into the loop's single statement, so there are as many closing
    // tags as opening ones. The XML is well formed and depth is the only thing left to refuse.
    for (int i = 0; i < 200; ++i)
        groups += "<group name=\"g\">", tail += "</group>";
    std::string tmx =
        R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">)" + groups +
        tail + "</map>";
    ExpectError(TiledMapLoader::LoadFromText(tmx, "/virtual/deep.tmx", nullptr), "/virtual/deep.tmx",
                "group layer 'g' nests too deep");

    std::string props, close;
    // A level takes two elements here, properties and property, so the XML is 1 + 200 * 2 = 401
    // elements deep. The expected message still comes from the property check and not from the XML
    // parser.
    for (int i = 0; i < 200; ++i)
        props += "<properties><property name=\"p\" type=\"class\">", close += "</property></properties>";
    // The string is used again for the second map; nothing of the group text remains in it.
    tmx = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">)" + props +
          close + "</map>";
    ExpectError(TiledMapLoader::LoadFromText(tmx, "/virtual/deep.tmx", nullptr), "/virtual/deep.tmx",
                "class property 'p' nests too deep");
}

// A reader can fail by throwing as well as by returning nullopt. An exception that got out of the
// loader would end the test before ExpectError is entered, so reaching the checks is part of what
// is tested.
TEST(TiledBrokenFile, AFailingReaderIsAnErrorNotAnException) {
    platform::TiledMapLoader::FileReader throwing =
        [](const std::filesystem::path&) -> std::optional<std::string> {
        throw std::runtime_error("disk on fire");
    };
    // Here the reader is asked for the map itself, so the very first read throws.
    ExpectError(TiledMapLoader::Load("/m/a.tmx", throwing), "/m/a.tmx", "could not be read");
    const std::string tmx =
        R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32"><tileset firstgid="1" source="x.tsx"/></map>)";
    // The map text is already at hand, so the first read is for x.tsx. The error names the map, as
    // that tile set was not opened, and passes on the exception's own words.
    ExpectError(TiledMapLoader::LoadFromText(tmx, "/m/a.tmx", throwing), "/m/a.tmx", "disk on fire");
}

// A GID that no tile set covers is a warning on a map that still loads, unlike the errors in the
// rest of these tests.
TEST(TiledBrokenFile, GidsWithoutATilesetAreWarnedAbout) {
    const char* tmx = R"(<map orientation="orthogonal" width="2" height="1" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="1" columns="1"><image source="t.png"/></tileset>
 <tileset firstgid="5" name="u" tilewidth="32" tileheight="32" tilecount="1" columns="1"><image source="t.png"/></tileset>
 <layer name="L" width="2" height="1"><data encoding="csv">0,1</data></layer>
 <objectgroup name="O"><object id="1" gid="3"/></objectgroup>
</map>)";
    // A set's range runs up to the next set's first GID, whatever its tile count says. GID 3 lies
    // between 1 and 5, so it belongs to "t" as tile 3 - 1 = 2, although "t" declares one tile. The
    // 0 in the layer is an empty cell and needs no set.
    TiledLoadResult r = TiledMapLoader::LoadFromText(tmx, "/virtual/w.tmx", nullptr);
    // The map is an optional that is empty after a failure, so the test must stop here before it
    // reaches through it.
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.map->warnings.empty());  // GID 3 falls in the first tile set's range, as Tiled reads it

    // With no tile set at all, there is no first GID at or below 7 and the tile has no owner.
    const char* orphan = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">
 <layer name="L" width="1" height="1"><data encoding="csv">7</data></layer></map>)";
    r = TiledMapLoader::LoadFromText(orphan, "/virtual/w.tmx", nullptr);
    ASSERT_TRUE(r) << r.error;
    // The count is asserted first because the next line indexes into the list.
    ASSERT_EQ(r.map->warnings.size(), 1u);
    EXPECT_EQ(r.map->warnings[0], "layer 'L': GID 7 is in no tile set");
}

}  // namespace
}  // namespace rv::test

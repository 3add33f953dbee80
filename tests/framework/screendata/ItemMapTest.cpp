/*
 * Checks a table of records keyed by their id: the order of a walk, what happens to repeated ids,
 * and lookups that hit or miss. The records come from small XML snippets, go into the map as a
 * vector of shared pointers, and are read back through iteration, find, count and at.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/screendata/ImageData.h"
#include "framework/screendata/ItemMap.h"
#include "kit/xml/XmlDocument.h"

using namespace framework;

namespace {

// Images made from <image id=".." x=".."/> elements, in reading order.
struct Images {
    // Declared above read, so the records are destroyed before the document they were made from.
    kit::XmlDocument doc;
    std::vector<std::shared_ptr<ImageData>> read;
    explicit Images(const std::string& elements) {
        EXPECT_TRUE(doc.parse("<images>" + elements + "</images>"));
        for (const auto& e : doc.root().children()) read.push_back(std::make_shared<ImageData>(e));
    }
};

// Writes the map as "id=x " pairs, each with a space after it, so order and content are compared
// as one string.
std::string walk(const ItemMap<ImageData>& map) {
    std::string out;
    for (const auto& [id, item] : map) out += id + "=" + std::to_string(static_cast<int>(item->x())) + " ";
    return out;
}

// Of a repeated id the last record wins: dup comes with 1, 3 and 4 and keeps 4. Records without an
// id share the empty key, which sorts first. Capitals come before small letters, and a shorter id
// before a longer one it begins: a, ab, abc.
TEST(ItemMap, WalksInIdOrderAndKeepsTheLastOfAnId) {
    struct Case {
        const char* elements;
        const char* walk;
    } cases[] = {
        {"", ""},
        {R"(<image id="b" x="1"/><image id="a" x="2"/><image id="c" x="3"/>)", "a=2 b=1 c=3 "},
        {R"(<image id="dup" x="1"/><image id="a" x="2"/><image id="dup" x="3"/><image id="dup" x="4"/>)", "a=2 dup=4 "},
        {R"(<image x="1"/><image id="B" x="2"/><image id="a" x="3"/><image x="4"/>)", "=4 B=2 a=3 "},  // byte order
        {R"(<image id="ab" x="1"/><image id="a" x="2"/><image id="abc" x="3"/>)", "a=2 ab=1 abc=3 "},
    };
    for (const auto& c : cases) {
        Images images(c.elements);
        const ItemMap<ImageData> map(images.read);
        EXPECT_EQ(walk(map), c.walk) << c.elements;
    }
}

TEST(ItemMap, FindsCountsAndRefusesWhatIsNotThere) {
    Images images(R"(<image id="sky" x="1"/><image id="sun" x="2"/><image id="sea" x="3"/>)");
    const ItemMap<ImageData> map(images.read);
    images.read.clear();  // the table alone keeps its items, and with them its keys
    ASSERT_EQ(map.size(), 3u);
    EXPECT_FALSE(map.empty());
    for (const char* id : {"sky", "sun", "sea"}) {
        // An assertion that stops the test, since the next line reads through the iterator.
        ASSERT_NE(map.find(id), map.end()) << id;
        EXPECT_EQ(map.find(id)->first, id);
        EXPECT_EQ(map.count(std::string(id)), 1u);
        EXPECT_EQ(map.at(id)->itemId(), id);
    }
    // Misses at each place in the order: before the first key, between two keys ("skyy" lies
    // between sky and sun) and past the last. A search that stops at the nearest key without
    // comparing it would fail here.
    for (const char* id : {"", "s", "skyy", "moon", "zzz"}) {
        EXPECT_EQ(map.find(id), map.end()) << id;
        EXPECT_EQ(map.count(id), 0u) << id;
        EXPECT_THROW(map.at(id), std::out_of_range) << id;
    }
    const ItemMap<ImageData> copy = map;
    EXPECT_EQ(walk(copy), walk(map));
    const ItemMap<ImageData> none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.find("sky"), none.end());
}

}  // namespace

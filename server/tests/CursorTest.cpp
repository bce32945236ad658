// A cursor survives a round trip and nothing else parses as one.
#include <gtest/gtest.h>

#include "Cursor.h"

namespace rv::server {
namespace {

TEST(ServerCursor, RoundTrips) {
    Cursor c;
    // A board name with a hyphen and digits must come through whole, since dots separate the
    // parts.
    c.board = "Stage10-1";
    c.type = ScoreType::Survive;
    c.score = 2400;
    c.seq = 99;
    const auto back = Cursor::Parse(c.Encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->board, "Stage10-1");
    EXPECT_EQ(back->type, ScoreType::Survive);
    EXPECT_EQ(back->score, 2400);
    EXPECT_EQ(back->seq, 99);
}

TEST(ServerCursor, RefusesMalformedText) {
    // Besides wrong part counts and unknown names, this refuses negative, zero-padded and
    // oversized scores, a sequence number of 0, a trailing space and an empty board.
    for (const char* text :
         {"", "time", "time.Stage1.5", "time.Stage1.5.6.7", "clock.Stage1.5.6", "time.Stage99.5.6",
          "time.Stage1.-5.6", "time.Stage1.05.6", "time.Stage1.5.0", "time.Stage1.5.x",
          "time.Stage1.99999999999.6", "time.Stage1.5.6 ", "time..5.6"}) {
        EXPECT_FALSE(Cursor::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace rv::server

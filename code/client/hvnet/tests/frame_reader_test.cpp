/*
 * Checks how bytes become frames and frames become messages. readPieces feeds a frame reader piece
 * by piece, and the first tests compare the bodies and leftover bytes with frames built by hand.
 * The later tests write a message with encoded, which cuts the start marker off, and read the rest
 * back with decoded against a list of allowed classes. The last test makes a ping inside an outer
 * object and needs no frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppNetTestSupport.h"
#include "Frames.h"
#include "hvnet/NetStream.h"
#include "ztest/TestSupport.h"

namespace {

// A marker is four bytes, the time as text and four more bytes: 9 bytes for "9", 18 for a time of
// ten digits. The time is joined at run time; inside the literal its digits would be read as part
// of the hex escape before them.
std::string mark(bool start, const std::string& time)
{
    return start ? "\x01\x02\x01\x02" + time + "\x03\x04\x03\x04" : "\x01\x03\x01\x03" + time + "\x02\x04\x02\x04";
}

std::string frame(const std::string& time, const std::string& body)
{
    return mark(true, time) + body + mark(false, time);
}

// Appends the pieces in turn and gives the bodies of the frames taken (each frame's
// body without its end marker), and what is left buffered.
struct Reading {
    std::vector<std::string> bodies;
    size_t buffered = 0;
    bool tooLarge = false;
};

// One piece can complete several frames, so the reader is emptied after each append. TooLarge ends
// that inner loop too, but later pieces are still appended.
Reading readPieces(const std::vector<std::string>& pieces)
{
    Reading reading;
    HVNet::FrameReader reader;
    for (const std::string& piece : pieces) {
        reader.append(reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
        for (;;) {
            const uint8_t* bytes = nullptr;
            size_t size = 0;
            HVNet::FrameReader::Take taken = reader.take(&bytes, &size);
            if (taken == HVNet::FrameReader::Take::TooLarge)
                reading.tooLarge = true;
            if (taken != HVNet::FrameReader::Take::Frame)
                break;
            std::string whole(reinterpret_cast<const char*>(bytes), size);
            // The taken bytes are the body and its end marker. The search runs from the back
            // because a body may hold an end marker of another time: in "a", marker of 8, "b",
            // marker of 7, the cut must fall before the marker of 7.
            size_t endAt = whole.rfind("\x01\x03\x01\x03");
            reading.bodies.push_back(whole.substr(0, endAt));
        }
    }
    reading.buffered = reader.buffered();
    return reading;
}

std::vector<std::string> bytewise(const std::string& bytes)
{
    std::vector<std::string> pieces;
    for (char c : bytes)
        pieces.emplace_back(1, c);
    return pieces;
}

TEST(AppNetFrames, FramesAreTakenWholeAndInOrder)
{
    std::string one = frame("1766000000", "first");
    std::string two = frame("1766000001", "second");
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<std::string> bodies;
        // What must remain after the last piece. The first frame is 18 + 5 + 18 = 41 bytes, so
        // without its last byte 40 stay buffered.
        size_t buffered;
    } cases[] = {
        {"one frame", {one}, {"first"}, 0},
        {"two frames in one read", {one + two}, {"first", "second"}, 0},
        {"a frame split byte by byte", bytewise(one), {"first"}, 0},
        {"bytes before the start marker are dropped", {"garbage" + one}, {"first"}, 0},
        {"bytes without a start marker are dropped", {"no marker here"}, {}, 0},
        {"an incomplete frame is kept", {one.substr(0, one.size() - 1)}, {}, one.size() - 1},
        {"a start marker cut across reads is kept", {"xx" + one.substr(0, 6), one.substr(6)}, {"first"}, 0},
        {"an end marker of another time does not close the frame",
         {mark(true, "7") + "a" + mark(false, "8") + "b" + mark(false, "7")},
         {"a" + mark(false, "8") + "b"},
         0},
        {"a start marker that is never closed gives way to the next", {mark(true, "5") + "lost" + two}, {"second"}, 0},
        {"an unclosed start marker and a frame, byte by byte", bytewise(mark(true, "5") + "lost" + two), {"second"}, 0},
        {"a time of more than ten digits is no marker", {frame("12345678901", "x")}, {}, 0},
    };
    for (const Case& c : cases) {
        Reading reading = readPieces(c.pieces);
        EXPECT_EQ(reading.bodies, c.bodies) << c.what;
        EXPECT_EQ(reading.buffered, c.buffered) << c.what;
        EXPECT_FALSE(reading.tooLarge) << c.what;
    }
}

TEST(AppNetFrames, AFrameBeyondTheLimitIsReported)
{
    // With a one-digit time each marker takes 9 bytes and the limit counts both: a body of
    // kMaxFrame makes a frame 18 bytes too long, while kMaxFrame - 18 fills the limit exactly.
    std::string start = mark(true, "9");
    Reading incomplete = readPieces({start, std::string(HVNet::kMaxFrame, 'b')});
    EXPECT_TRUE(incomplete.tooLarge);
    Reading whole = readPieces({frame("9", std::string(HVNet::kMaxFrame, 'b'))});
    EXPECT_TRUE(whole.tooLarge);
    EXPECT_TRUE(whole.bodies.empty());
    // Right at the limit a frame is taken.
    std::string atLimit = frame("9", std::string(HVNet::kMaxFrame - 2 * 9, 'c'));
    Reading fits = readPieces({atLimit});
    EXPECT_FALSE(fits.tooLarge);
    EXPECT_EQ(fits.bodies.size(), 1u);
}

// A frame's body and end marker as the stream writes them.
std::string encoded(HVNet::WireMessage* message)
{
    ZUtils::Ptr<HVIO::Buffer> frame;
    EXPECT_EQ(HVNet::encodeFrame(message, 1, frame), ZUtils::kSuccess);
    std::string whole(reinterpret_cast<const char*>(frame->data()), frame->size());
    // The length cut off must match the time 1 given to encodeFrame.
    return whole.substr(mark(true, "1").size());
}

ZUtils::Ptr<HVNet::WireMessage> decoded(const std::string& body, const std::vector<ZUtils::UUID>& allowed)
{
    return HVNet::decodeMessage(reinterpret_cast<const uint8_t*>(body.data()), body.size(), allowed);
}

TEST(AppNetFrames, PingAndPongComeBackAsTheirClasses)
{
    const std::vector<ZUtils::UUID> keepAlive = {HVNet::CPing::kCLSID, HVNet::CPong::kCLSID};
    HVNet::CPing ping;
    HVNet::CPong pong;
    ZUtils::Ptr<HVNet::Ping> pingBack;
    ZUtils::Ptr<HVNet::Pong> pongBack;
    ASSERT_TRUE(ping && pong);
    auto readPing = decoded(encoded(ping.get()), keepAlive);
    auto readPong = decoded(encoded(pong.get()), keepAlive);
    ASSERT_TRUE(readPing && readPong);
    EXPECT_EQ(pingBack.query(readPing.get()), ZUtils::kSuccess);
    EXPECT_EQ(pongBack.query(readPong.get()), ZUtils::kSuccess);
    EXPECT_NE(pingBack.query(readPong.get()), ZUtils::kSuccess);
}

TEST(AppNetFrames, AnUnlistedClassIsRefusedWithoutBeingMade)
{
    std::string unlisted = encoded(ZTest::make<AppNetTest::Unlisted>(7u).get());
    // Only the empty constructor counts, so the message built from 7 adds nothing; a higher count
    // afterwards would mean that decoding made an object.
    int made = AppNetTest::Unlisted::sMade;
    EXPECT_FALSE(decoded(unlisted, {HVNet::CPing::kCLSID, AppNetTest::kNoteClass}));
    EXPECT_EQ(AppNetTest::Unlisted::sMade, made);
    // The same bytes are read once their class is listed, so it was the list that refused them.
    EXPECT_TRUE(decoded(unlisted, {AppNetTest::kUnlistedClass}));
    // A cut body gives no message.
    std::string note = encoded(ZTest::make<AppNetTest::Note>(3u).get());
    for (size_t cut : {size_t(0), size_t(5), note.size() / 2})
        EXPECT_FALSE(decoded(note.substr(0, cut), {AppNetTest::kNoteClass})) << cut;
}

TEST(AppNetFrames, APingMadeInsideAnOuterObjectAnswersThroughIt)
{
    auto outer = ZTest::make<AppNetTest::CloseRecorder>();
    void* made = nullptr;
    ASSERT_EQ(ZUtils::PtrBase::createInstance(HVNet::CPing::kCLSID, outer.get(), ZUtils::Unknown::kIID, &made),
              ZUtils::kSuccess);
    // Made inside an outer object, the factory hands out the inner object's own unknown.
    auto* inner = static_cast<ZUtils::NDUnknown*>(made);
    {
        ZUtils::Ptr<HVNet::Ping> ping;
        ASSERT_EQ(inner->ndQueryInterface(HVNet::Ping::kIID, ping.putVoid()), ZUtils::kSuccess);
        ZUtils::Ptr<HVNet::NetStreamListener> listener;
        EXPECT_EQ(listener.query(ping.get()), ZUtils::kSuccess);
        EXPECT_EQ(listener.get(), static_cast<HVNet::NetStreamListener*>(outer.get()));
    }
    // The reference from createInstance sits in a plain pointer and is given back by hand, after
    // the block above has dropped the ping and the listener.
    inner->ndRelease();
}

} // namespace

// The room server's message decoder and room logic under arbitrary client
// frames, and the game's client under the same bytes as server frames. The
// input is a run of records: u8 who (which of three connections), u8 clock
// step (x 50 ms), u16 length, then the frame. Every frame is also decoded on
// its own, and what decodes must encode back to the same bytes. Must never
// crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "core/MemoryDirectory.h"
#include "core/RoomServer.h"
#include "platform/RoomClient.h"
#include "protocol/Messages.h"
#include "protocol/TypedStream.h"

namespace {

struct NullLink final : SessionLink {
    void send(std::span<const uint8_t> frame) override { bytes += frame.size(); }
    void close(CloseCode) override { closed = true; }
    size_t bytes = 0;
    bool closed = false;
};

// Hands the client whatever the input says the server sent.
class ScriptedTransport final : public RoomTransport {
public:
    explicit ScriptedTransport(ScriptedTransport*& latest) : latest_(latest) { latest_ = this; }
    ~ScriptedTransport() override {
        if (latest_ == this) latest_ = nullptr;
    }
    void open(const std::string&, Events e) override {
        events = std::move(e);
        pendingOpen = true;
    }
    void send(std::vector<uint8_t>) override {}
    void close() override { events = {}; }
    void poll() override {
        if (std::exchange(pendingOpen, false) && events.opened) events.opened();
        while (!inbox.empty()) {
            auto f = std::move(inbox.front());
            inbox.erase(inbox.begin());
            if (events.message) events.message(f);
        }
    }
    Events events;
    bool pendingOpen = false;
    std::vector<std::vector<uint8_t>> inbox;

private:
    ScriptedTransport*& latest_;
};

void checkDecoders(std::span<const uint8_t> frame) {
    if (auto m = decodeClient(frame)) {
        auto again = encodeClient(*m);
        if (again.size() != frame.size() || !std::equal(again.begin(), again.end(), frame.begin())) std::abort();
    }
    if (auto m = decodeServer(frame)) {
        auto again = encodeServer(*m);
        if (again.size() != frame.size() || !std::equal(again.begin(), again.end(), frame.begin())) std::abort();
    }
    TypedReader r(frame);
    int32_t i;
    bool b;
    std::string s;
    for (int n = 0; n < 64 && r.hasMore(); ++n) {
        if (!r.readInt(i) && !r.readBool(b) && !r.readString(s)) break;
    }
    (void)validTypedStream(frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int64_t now = 1000;
    MemoryDirectory dir(RoomLimits::kSeatTokenMs, [&] { return now; });
    RoomServer server(dir, ServerConfig{});
    NullLink links[3];
    uint32_t ids[3];
    for (int i = 0; i < 3; ++i) ids[i] = server.open(links[i], now);

    ScriptedTransport* toClient = nullptr;
    RoomClient client({"loop://fuzz", "luminata", "1", "f"},
                      [&] { return std::make_unique<ScriptedTransport>(toClient); },
                      [&] { return now; });
    client.callbacks.objectCreated = [](NetView& v) {
        v.read = [](TypedReader& r) {
            int32_t i;
            bool b;
            std::string s;
            r.readInt(i) && r.readBool(b) && r.readString(s);
        };
    };
    client.connect();
    // Connected, so the room frames below reach the room logic of the client.
    toClient->inbox.push_back(encodeServer(WelcomeMsg{1, 2000, 10000, 4096}));
    client.service();
    // A request in flight (req 1), so a JOINED among the frames seats it.
    client.joinRandomRoom({{"r", 0}}, 2);

    std::span<const uint8_t> in(data, size);
    while (in.size() >= 4) {
        unsigned who = in[0] % 3;
        now += in[1] * 50;
        size_t len = in[2] | (in[3] << 8);
        in = in.subspan(4);
        len = std::min(len, in.size());
        auto frame = in.subspan(0, len);
        in = in.subspan(len);
        checkDecoders(frame);
        if (!links[who].closed) server.receive(ids[who], frame, now);
        server.tick(now);
        if (who == 2 && client.isConnected() && toClient) {
            toClient->inbox.emplace_back(frame.begin(), frame.end());
            client.service();
            if (client.inRoom() && client.views().size() < 4) client.instantiate("NetBattleController");
        }
    }
    server.shutdown();
    return 0;
}

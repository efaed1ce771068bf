#include "service/http/http_client.h"

#include "support/completion_probe.h"
#include "support/scripted_server.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmo {

namespace {

using testing::CompletionProbe;
using testing::Reaction;
using testing::ScriptedServer;
using Kind = TransportFailure::Kind;
using Then = Reaction::Then;

constexpr HttpLimits kAmple{std::chrono::seconds(30), std::nullopt};

class HttpClientTest : public ::testing::Test {
protected:
    [[nodiscard]] HttpRequest request(const QByteArray &method, const QString &path,
                                      std::optional<QByteArray> body = {}) const {
        return {method, server.origin() + path, {}, std::move(body), kAmple};
    }

    HttpOutcome exchange(HttpRequest request) {
        CompletionProbe<HttpOutcome> probe;
        client.send(std::move(request), probe.callback());
        return probe.outcome();
    }

    ScriptedServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, SendsTheHeadersItIsGivenInOrderAndLittleElse) {
    server.answer("/api", 200, "{}");
    HttpRequest post = request("POST", u"/api"_s, "hei");
    post.headers = {
        {"X-Second", "b"}, {"Content-Type", "text/plain"}, {"x-first", "\xc3\xa5"}, {"X-Empty", ""}};
    ASSERT_TRUE(exchange(post));
    const QByteArray host = server.origin().sliced(7).toUtf8();
    EXPECT_EQ(server.requests().at(0).head, "POST /api HTTP/1.1\r\nHost: " + host +
                                                "\r\nUser-Agent: Velmo/1.0.0\r\nX-Second: b\r\nContent-Type: "
                                                "text/plain\r\nx-first: \xc3\xa5\r\nX-Empty:\r\n"
                                                "Content-Length: 3\r\n");
    EXPECT_EQ(server.requests().at(0).body, "hei");

    ASSERT_TRUE(exchange(request("GET", u"/api"_s)));
    EXPECT_EQ(server.requests().at(1).head,
              "GET /api HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: Velmo/1.0.0\r\n");

    ASSERT_TRUE(exchange(request("POST", u"/api"_s)));
    EXPECT_EQ(server.requests().at(2).header("Content-Length"), "0");
}

TEST_F(HttpClientTest, LetsNoHeaderValueBecomeAHeader) {
    struct Row {
        const char *name;
        QByteArray value;
        QByteArray arrives;
    };
    const std::array rows = {
        Row{"line break", "accurate\r\nAuthorization: Bearer stolen", "accurateAuthorization: Bearer stolen"},
        Row{"lone line feed", "a\nX-Evil: 1", "aX-Evil: 1"},
        Row{"a body of its own", "a\r\n\r\nGET /evil HTTP/1.1", "aGET /evil HTTP/1.1"},
        Row{"NUL", QByteArray("a\0b", 3), "ab"}, Row{"only controls", "\r\n", ""}};
    server.answer("/", 200, "{}");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        HttpRequest get = request("GET", u"/"_s);
        get.headers = {{"X-Mode", row.value}, {"X-Last", "1"}};
        ASSERT_TRUE(exchange(get));
        const testing::ReceivedRequest received = server.requests().back();
        EXPECT_EQ(received.head.count('\n'), 5);
        EXPECT_EQ(received.header("X-Mode"), row.arrives);
        EXPECT_EQ(received.header("X-Last"), "1");
    }
    EXPECT_EQ(server.requests().size(), rows.size());
}

TEST_F(HttpClientTest, TakesEveryKindOfReplyAsItIs) {
    struct Row {
        const char *name;
        Reaction reaction;
        int status;
        QByteArray body;
    };
    const std::vector<Row> rows = {
        {"other success", testing::reply(201, "{}"), 201, "{}"},
        {"no content", {"HTTP/1.1 204 No Content\r\n\r\n"}, 204, ""},
        {"redirect", {"HTTP/1.1 307 Elsewhere\r\nLocation: /other\r\nContent-Length: 0\r\n\r\n"}, 307, ""},
        {"refusal", testing::reply(401, "{\"error\":\"no\"}"), 401, "{\"error\":\"no\"}"},
        {"chunks and trailers",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\n{\"a\r\n4\r\n\":1}\r\n0\r\nX-T: "
          "1\r\n\r\n"},
         200,
         "{\"a\":1}"},
        {"provisional replies",
         {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Hints\r\nLink: x\r\n\r\nHTTP/1.1 200 "
          "OK\r\nContent-Length: 2\r\n\r\n{}"},
         200,
         "{}"},
        {"no reason", {"HTTP/1.1 200\r\nContent-Length: 2\r\n\r\n{}"}, 200, "{}"},
        {"older version", {"HTTP/1.0 200 OK\r\n\r\n{}", Then::Close}, 200, "{}"},
        {"refused before the body is read",
         {testing::reply(413, "{}").bytes, Then::Hold, Reaction::Reads::Head},
         413,
         "{}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t before = server.requests().size();
        server.react("/", {row.reaction});
        const HttpOutcome outcome = exchange(request("POST", u"/"_s, QByteArray(3'000'000, 'x')));
        ASSERT_TRUE(outcome) << outcome.error().description.toStdString();
        EXPECT_EQ(outcome->status, row.status);
        EXPECT_EQ(outcome->body, row.body);
        EXPECT_EQ(server.requests().size(), before + 1);
    }
}

TEST_F(HttpClientTest, AcceptsABodyOfExactlySixteenMebibytes) {
    const QByteArray largest(16777216, ' ');
    server.answer("/", 200, largest);
    const HttpOutcome outcome = exchange(request("GET", u"/"_s));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->body, largest);
}

TEST_F(HttpClientTest, RefusesWhatIsNoAddressOfTheWeb) {
    for (const char *address :
         {"", "velmo.example", "ftp://127.0.0.1/", "file:///etc/passwd", "http://", "http://127.0.0.1:99999/",
          "http://a b/", "http://127.0.0.1/\r\nX: 1", "http://user:secret@127.0.0.1/", "http://[::1/"}) {
        SCOPED_TRACE(address);
        HttpRequest get = request("GET", QString());
        get.url = QString::fromUtf8(address);
        const HttpOutcome outcome = exchange(get);
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.error().kind, Kind::InvalidAddress);
    }
}

TEST_F(HttpClientTest, SaysWhyThereIsNoConnection) {
    HttpRequest refused = request("GET", QString());
    refused.url = ScriptedServer::refusingOrigin();
    EXPECT_EQ(exchange(refused).error().description, u"Could not connect to the server."_s);

    HttpRequest unknown = request("GET", QString());
    unknown.url = u"http://velmo.invalid/"_s;
    EXPECT_EQ(exchange(unknown).error().description, u"The server could not be found."_s);
}

TEST_F(HttpClientTest, NeverUsesAProxyForThisMachine) {
    server.answer("/", 200, "{}");
    qputenv("http_proxy", ScriptedServer::refusingOrigin().toUtf8());
    qputenv("no_proxy", "");
    const HttpOutcome outcome = exchange(request("GET", u"/"_s));
    qunsetenv("http_proxy");
    qunsetenv("no_proxy");
    EXPECT_TRUE(outcome);
}

TEST_F(HttpClientTest, DoesNotSendAgainWhenAKeptConnectionDies) {
    for (const QByteArray method : {"GET", "POST"}) {
        for (const Then then : {Then::Close, Then::Reset}) {
            SCOPED_TRACE(method.constData());
            const std::size_t before = server.requests().size();
            server.react("/", {testing::reply(200, "{}"), {"", then}, testing::reply(200, "{}")});
            const auto body = method == "POST" ? std::optional<QByteArray>("x") : std::nullopt;
            ASSERT_TRUE(exchange(request(method, u"/"_s, body)));
            const HttpOutcome second = exchange(request(method, u"/"_s, body));
            ASSERT_FALSE(second);
            EXPECT_EQ(second.error().description, u"The connection was lost."_s);
            ASSERT_EQ(server.requests().size(), before + 2);
            EXPECT_EQ(server.requests().at(before).connection, server.requests().at(before + 1).connection)
                << "the second request did not use the kept connection";
        }
    }
}

TEST_F(HttpClientTest, WarmsTheConnectionOfTheNextRequest) {
    server.react("/", {{"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\n"}});
    server.answer("/api/transcribe", 200, "{}");
    client.warm(server.origin());
    server.waitForReplies(1);
    // The reply is there; once a later exchange is through, the client has dealt with it too.
    ScriptedServer elsewhere;
    ASSERT_TRUE(exchange({"GET", elsewhere.origin(), {}, {}, kAmple}));
    ASSERT_TRUE(exchange(request("POST", u"/api/transcribe"_s, "x")));

    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(server.requests().at(0).head, "HEAD / HTTP/1.1\r\nHost: " + server.origin().sliced(7).toUtf8() +
                                                "\r\nUser-Agent: Velmo/1.0.0\r\n");
}

TEST(HttpClientEnd, CompletesWhatIsUnderWayExactlyOnce) {
    ScriptedServer server;
    server.react("/", {{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nx", Then::Hold}});
    std::array<CompletionProbe<HttpOutcome>, 3> probes;
    CompletionProbe<HttpOutcome> sentAtTheEnd;
    {
        HttpClient client;
        for (auto &probe : probes) {
            client.send({"POST", server.origin() + u'/', {}, "x", kAmple}, [&, record = probe.callback()](
                                                                               const HttpOutcome &outcome) {
                record(outcome);
                if (&probe == &probes.front())
                    client.send({"GET", server.origin(), {}, {}, kAmple}, sentAtTheEnd.callback());
            });
        }
        server.waitForRequests(probes.size());
    }
    for (const auto &probe : probes) {
        ASSERT_EQ(probe.calls(), 1);
        EXPECT_EQ(probe.outcome().error().description, u"The connection was lost."_s);
    }
    EXPECT_EQ(sentAtTheEnd.calls(), 1);
    EXPECT_EQ(server.requests().size(), probes.size());
}

TEST_F(HttpClientTest, GoesOnAfterACompletionThatSendsOrThrows) {
    server.answer("/", 200, "{}");
    CompletionProbe<HttpOutcome> second;
    client.send(request("GET", u"/"_s), [&](const HttpOutcome &) {
        client.send(request("GET", u"/"_s), second.callback());
        throw std::runtime_error("a completion with a fault");
    });
    client.waitUntilIdle();
    EXPECT_EQ(second.calls(), 1);
    EXPECT_NE(second.thread(), std::this_thread::get_id());
}

} // namespace

} // namespace velmo

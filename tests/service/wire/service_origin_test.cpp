#include "service/wire/service_origin.h"

#include <array>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmo {

namespace {

TEST(ServiceOrigin, TakesASchemeAndAHost) {
    struct Row {
        const char *text;
        const char *baseURL;
        bool isThisMachine;
    };
    const std::array rows = {Row{"https://velmo.example", "https://velmo.example", false},
                             Row{"https://velmo.example/", "https://velmo.example", false},
                             Row{"https://velmo.example:8443", "https://velmo.example:8443", false},
                             Row{"https://[2001:db8::1]", "https://[2001:db8::1]", false},
                             Row{"https://localhost", "https://localhost", true},
                             Row{"http://localhost:18650/", "http://localhost:18650", true},
                             Row{"http://LocalHost", "http://LocalHost", true},
                             Row{"http://127.0.0.1:18650", "http://127.0.0.1:18650", true},
                             Row{"http://127.255.3.4", "http://127.255.3.4", true},
                             Row{"http://[::1]:18650", "http://[::1]:18650", true},
                             Row{"http://[0:0:0:0:0:0:0:1]", "http://[0:0:0:0:0:0:0:1]", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const auto origin = ServiceOrigin::parse(QString::fromUtf8(row.text));
        ASSERT_TRUE(origin) << origin.error().toStdString();
        EXPECT_EQ(origin->baseURL(), QString::fromUtf8(row.baseURL));
        EXPECT_EQ(origin->isThisMachine(), row.isThisMachine);
    }
}

TEST(ServiceOrigin, NamesThePieceAtFault) {
    struct Row {
        const char *text;
        const char *piece;
    };
    const std::array rows = {Row{"", "it is no address"},
                             Row{"velmo.example", "it is no address"},
                             Row{"https://", "it is no address"},
                             Row{"https://velmo example", "it is no address"},
                             Row{"https://velmo.example:port", "it is no address"},
                             Row{"https://velmo.example/api", "a path (\"/api\")"},
                             Row{"https://velmo.example//", "a path (\"/\")"},
                             Row{"https://velmo.example?key=s3cret", "a query"},
                             Row{"https://velmo.example/?", "a path"},
                             Row{"https://velmo.example#top", "a fragment"},
                             Row{"https://anna:s3cret@velmo.example", "a user part"},
                             Row{"https://@velmo.example", "a user part"},
                             Row{"ftp://velmo.example", "its scheme is \"ftp\""},
                             Row{"http://velmo.example", "\"velmo.example\" is another"},
                             Row{"http://127.0.0.1.velmo.example", "is another"},
                             Row{"http://128.0.0.1", "is another"},
                             Row{"http://localhost.velmo.example", "is another"},
                             Row{"http://[::2]", "is another"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const auto origin = ServiceOrigin::parse(QString::fromUtf8(row.text));
        ASSERT_FALSE(origin);
        EXPECT_TRUE(origin.error().contains(QString::fromUtf8(row.piece))) << origin.error().toStdString();
        EXPECT_FALSE(origin.error().contains(u"s3cret"_s));
    }
}

TEST(ServiceOrigin, OfThisRunIsTheEnvironmentsWhereItSaysOne) {
    qputenv("VELMO_SERVICE_URL", "https://velmo.example/");
    EXPECT_EQ(ServiceOrigin::ofThisRun()->baseURL(), u"https://velmo.example"_s);
    qputenv("VELMO_SERVICE_URL", "https://velmo.example/api");
    EXPECT_FALSE(ServiceOrigin::ofThisRun());
    qputenv("VELMO_SERVICE_URL", "");
    EXPECT_EQ(ServiceOrigin::ofThisRun()->baseURL(), QStringLiteral(VELMO_SERVICE_ORIGIN));
    qunsetenv("VELMO_SERVICE_URL");
}

} // namespace

} // namespace velmo

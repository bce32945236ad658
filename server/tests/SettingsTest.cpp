// Settings come from defaults, then the file, then the command line; bad values are refused with a reason.
#include <gtest/gtest.h>

#include <fstream>

#include "Settings.h"
#include "TempDir.h"

namespace rv::server {
namespace {

Settings Parse(std::vector<std::string> args, bool* help = nullptr) {
    std::vector<const char*> argv = {"ravenous-server"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    bool helpRequested = false;
    Settings s = Settings::FromCommandLine(static_cast<int>(argv.size()), argv.data(), helpRequested);
    if (help)
        *help = helpRequested;
    return s;
}

TEST(ServerSettings, CommandLineOverridesFileWhichOverridesDefaults) {
    TempDir dir;
    std::ofstream(dir.File("a.conf"))
        << "# comment\nport = 9000\n  database=/x/y.db  # trailing\nthreads = 70\n";
    const Settings s = Parse({"--config", dir.File("a.conf"), "--port=9100", "--cert-file", "c.pem"});
    EXPECT_EQ(s.port, 9100);
    EXPECT_EQ(s.database, "/x/y.db");
    EXPECT_EQ(s.threads, 70);
    EXPECT_EQ(s.certFile, "c.pem");
    EXPECT_EQ(s.host, "127.0.0.1");
    EXPECT_FALSE(s.plainHttp);
}

TEST(ServerSettings, PlainHttpIsAFlagAndHelpIsReported) {
    bool help = false;
    EXPECT_TRUE(Parse({"--plain-http"}).plainHttp);
    EXPECT_FALSE(Parse({"--plain-http=false"}).plainHttp);
    Parse({"--help"}, &help);
    EXPECT_TRUE(help);
    const std::string text = Settings::HelpText();
    for (const char* option :
         {"--cert-file", "--key-file", "--database", "--plain-http", "--threads", "--config"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
}

TEST(ServerSettings, RefusesBadInput) {
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "70000"},
        {"--port", "12ab"},
        {"--threads", "-1"},
        {"--no-such-option", "1"},
        {"--log-requests", "maybe"},
        {"--port"},
        {"stray"},
        {"--config", "/nonexistent/file.conf"},
    };
    for (const auto& args : cases)
        EXPECT_THROW(Parse(args), std::runtime_error) << args[0];
}

TEST(ServerSettings, FileErrorsNameTheLine) {
    TempDir dir;
    std::ofstream(dir.File("bad.conf")) << "port = 1\nnonsense line\n";
    try {
        Parse({"--config", dir.File("bad.conf")});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(":2:"), std::string::npos) << e.what();
    }
}

TEST(ServerSettings, ValidateRefusesUnrunnableSetups) {
    Settings noCert;
    EXPECT_THROW(noCert.Validate(), std::runtime_error);
    Settings plain;
    plain.plainHttp = true;
    EXPECT_NO_THROW(plain.Validate());
    Settings fewThreads = plain;
    fewThreads.threads = Settings::MIN_THREADS - 1;
    EXPECT_THROW(fewThreads.Validate(), std::runtime_error);
}

TEST(ServerSettings, ShippedSettingsFileParses) {
    const Settings s = Parse({"--config", RAVENOUS_SERVER_CONF});
    Settings defaults;
    EXPECT_EQ(s.port, defaults.port);
    EXPECT_GE(s.threads, Settings::MIN_THREADS);
}

}  // namespace
}  // namespace rv::server

// The single writing connection. Concurrent writes are grouped into one transaction and one fsync
// (group commit); each caller returns only after the commit holding its work is durable.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "SqliteConnection.h"

namespace rv::server {

class SqliteWriter {
public:
    static constexpr std::size_t MAX_BATCH = 256;

    explicit SqliteWriter(std::unique_ptr<SqliteConnection> connection);
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    // Runs `work` inside a savepoint of the next batch; a throwing job is rolled back alone and its
    // exception rethrown here.
    void Run(const std::function<void(SqliteConnection&)>& work);

private:
    struct Job {
        const std::function<void(SqliteConnection&)>* work = nullptr;
        std::exception_ptr error;
        bool done = false;
    };

    void Loop();
    void RunBatch(std::deque<Job*>& batch);

    std::unique_ptr<SqliteConnection> connection;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Job*> queue;
    bool stopping = false;
    std::thread thread;
};

}  // namespace rv::server

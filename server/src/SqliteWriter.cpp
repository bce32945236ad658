/*
 * Funnels writes from many threads through one background thread. A caller queues a pointer to a
 * job on its own stack and sleeps until the thread marks it done, then returns or rethrows the
 * job's error. The thread takes jobs in queue order, runs them in one transaction with a savepoint
 * per job, and reports back after the commit. The mutex guards the queue and the flags and is
 * released while SQLite works, so new jobs can gather meanwhile.
 */
#include "SqliteWriter.h"

namespace rv::server {

// The thread starts here and uses the mutex and queue at once, so it must stay the last member
// declared.
SqliteWriter::SqliteWriter(std::unique_ptr<SqliteConnection> connection)
    : connection(std::move(connection)), thread([this] { Loop(); }) {}

SqliteWriter::~SqliteWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void SqliteWriter::Run(const std::function<void(SqliteConnection&)>& work) {
    Job job;
    job.work = &work;
    std::unique_lock lock(mutex);
    queue.push_back(&job);
    wake.notify_one();
    finished.wait(lock, [&] { return job.done; });
    if (job.error)
        std::rethrow_exception(job.error);
}

void SqliteWriter::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        // Reached with an empty queue only when stopping, so jobs queued before the stop still
        // run.
        if (queue.empty())
            return;
        std::deque<Job*> batch;
        // With 300 jobs waiting, 256 go now and 44 in the next round, which starts without
        // sleeping.
        while (!queue.empty() && batch.size() < MAX_BATCH) {
            batch.push_back(queue.front());
            queue.pop_front();
        }
        lock.unlock();
        RunBatch(batch);
        lock.lock();
        for (Job* job : batch)
            job->done = true;
        finished.notify_all();
    }
}

void SqliteWriter::RunBatch(std::deque<Job*>& batch) {
    try {
        connection->Exec("BEGIN IMMEDIATE");
    } catch (...) {
        for (Job* job : batch)
            job->error = std::current_exception();
        return;
    }
    for (Job* job : batch) {
        try {
            connection->Exec("SAVEPOINT job");
            (*job->work)(*connection);
            connection->ResetAll();
            connection->Exec("RELEASE job");
        } catch (...) {
            job->error = std::current_exception();
            try {
                connection->ResetAll();
                connection->Exec("ROLLBACK TO job");
                // ROLLBACK TO undoes the job but leaves its savepoint open, so RELEASE has to
                // remove it.
                connection->Exec("RELEASE job");
            } catch (...) {
            }
        }
    }
    try {
        connection->Exec("COMMIT");
    } catch (...) {
        // Nothing of this batch is stored, so nobody may be told otherwise.
        const auto error = std::current_exception();
        connection->ResetAll();
        for (Job* job : batch) {
            if (!job->error)
                job->error = error;
        }
        try {
            connection->Exec("ROLLBACK");
        } catch (...) {
        }
    }
}

}  // namespace rv::server

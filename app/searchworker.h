// TSearchWorker: one thread of its own on which searches run one after
// another, so that the window never waits for the engine.
//
// A task receives a cancel flag, which it hands to its engine object (the
// engine polls it and ends the search with sSearchCancelled). Starting a
// task supersedes the one that runs or waits: its flag is set and its
// result is never delivered, so an older, slower search can never overwrite
// a newer one. Stop sets the flag too but keeps the result, which then
// reports the stop. Results are delivered on the thread that owns the
// worker (the window's), through its event loop.
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace matchwright::app {

class TSearchWorker : public QObject {
    Q_OBJECT

public:
    // Runs on the worker thread; reads nothing of the window.
    using TTask = std::function<void(const std::atomic<bool>& ACancel)>;
    // Runs on the owner's thread once the task is over.
    using TFinished = std::function<void()>;

    explicit TSearchWorker(QObject* AParent = nullptr);
    // Cancels whatever runs and waits for the thread; nothing is delivered.
    ~TSearchWorker() override;

    // Queues ATask, superseding the task that runs or waits.
    void Start(TTask ATask, TFinished AFinished);
    // Supersedes the current task without starting another: no result.
    void Drop();
    // Asks the current task to stop; its AFinished still runs.
    void Stop();
    // A task was started and its result is not delivered yet.
    bool Busy() const { return FBusy; }

signals:
    void busyChanged(bool ABusy);

private:
    struct TJob {
        TTask Task;
        TFinished Finished;
        std::uint64_t Generation = 0;
        std::shared_ptr<std::atomic<bool>> Cancel;
    };
    void Run();
    void Deliver(std::uint64_t AGeneration, const TFinished& AFinished);
    void SetBusy(bool ABusy);

    std::mutex FLock;
    std::condition_variable FWake;
    std::unique_ptr<TJob> FPending;                   // guarded by FLock
    std::shared_ptr<std::atomic<bool>> FRunningFlag;  // guarded by FLock; null when idle
    bool FQuit = false;                               // guarded by FLock
    // Owner's thread only: the generation whose result may be delivered.
    std::uint64_t FGeneration = 0;
    bool FBusy = false;
    std::thread FThread;  // last: started once everything above exists
};

}  // namespace matchwright::app

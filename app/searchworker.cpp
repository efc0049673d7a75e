// The search thread; declared in searchworker.h.
#include "searchworker.h"

#include <QMetaObject>
#include <QPointer>

namespace matchwright::app {

// Runs searches one at a time on a thread the constructor starts, with room for one waiting job:
// Start replaces that job, and the loop in Run takes it once the previous task returns. The mutex
// guards what both threads touch: the waiting job, the running job's flag and the quit mark. The
// generation counter belongs to the owner's thread; Run only carries a job's number back, and
// Deliver compares it before the callback runs.
TSearchWorker::TSearchWorker(QObject* AParent) : QObject(AParent), FThread([this] { Run(); }) {}

TSearchWorker::~TSearchWorker() {
    {
        std::lock_guard lock(FLock);
        FQuit = true;
        FPending.reset();
        if (FRunningFlag) FRunningFlag->store(true);
    }
    FWake.notify_all();
    FThread.join();
}

void TSearchWorker::Start(TTask ATask, TFinished AFinished) {
    auto job = std::make_unique<TJob>();
    job->Task = std::move(ATask);
    job->Finished = std::move(AFinished);
    job->Generation = ++FGeneration;
    job->Cancel = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard lock(FLock);
        if (FRunningFlag) FRunningFlag->store(true);
        FPending = std::move(job);
    }
    FWake.notify_all();
    SetBusy(true);
}

void TSearchWorker::Drop() {
    // The new number also shuts out a result already queued to the event loop, which the cancel
    // flag could not call back.
    ++FGeneration;
    {
        std::lock_guard lock(FLock);
        FPending.reset();
        if (FRunningFlag) FRunningFlag->store(true);
    }
    SetBusy(false);
}

void TSearchWorker::Stop() {
    std::lock_guard lock(FLock);
    // The waiting job stays queued: it starts with its flag set, and its callback is still
    // delivered.
    if (FPending) FPending->Cancel->store(true);
    if (FRunningFlag) FRunningFlag->store(true);
}

void TSearchWorker::Run() {
    while (true) {
        std::unique_ptr<TJob> job;
        {
            std::unique_lock lock(FLock);
            FWake.wait(lock, [this] { return FQuit || FPending != nullptr; });
            if (FQuit) return;
            job = std::move(FPending);
            FRunningFlag = job->Cancel;
        }
        job->Task(*job->Cancel);
        {
            std::lock_guard lock(FLock);
            FRunningFlag.reset();
            if (FQuit) return;
        }
        // Queued to the owner's thread; a worker destroyed before it arrives
        // takes the call with it.
        QMetaObject::invokeMethod(
            this,
            [this, generation = job->Generation, finished = std::move(job->Finished)] {
                Deliver(generation, finished);
            },
            Qt::QueuedConnection);
    }
}

void TSearchWorker::Deliver(std::uint64_t AGeneration, const TFinished& AFinished) {
    if (AGeneration != FGeneration) return;  // superseded meanwhile
    // Busy falls before the callback, so that a callback starting the next search leaves the
    // worker busy.
    SetBusy(false);
    if (AFinished) AFinished();
}

void TSearchWorker::SetBusy(bool ABusy) {
    if (FBusy == ABusy) return;
    FBusy = ABusy;
    emit busyChanged(ABusy);
}

}  // namespace matchwright::app

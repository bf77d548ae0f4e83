#include "progress/HistoryStore.h"

#include "progress/HistoryFile.h"
#include "progress/MistakeDrill.h"

#include <QFileInfo>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStandardPaths>

#include <future>
#include <optional>

namespace {

using TClock = std::chrono::steady_clock;

// A try that found the file locked has already waited inside SQLite; this keeps a lock that
// SQLite reports at once from turning the thread into a spin.
constexpr std::chrono::milliseconds Breath{25};

} // namespace

THistoryStore::THistoryStore()
    : m_relay(std::make_unique<QObject>())
{
}

THistoryStore::~THistoryStore()
{
    if (!m_thread.joinable())
        return;
    Close();
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

QString THistoryStore::DefaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/history.sqlite");
}

// ---------------------------------------------------------------------------------------
// The store's thread

void THistoryStore::Post(TJob job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    // Only the store's maker posts, so the thread is started once.
    if (!m_thread.joinable())
        m_thread = std::thread(&THistoryStore::Work, this);
    m_wake.notify_all();
}

void THistoryStore::Wait(TJob job)
{
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    Post([&job, &finished](THistoryFile &file, bool lastTry) {
        if (!job(file, lastTry))
            return false;
        finished.set_value();
        return true;
    });
    done.wait();
}

void THistoryStore::Deliver(std::function<void()> call)
{
    QMetaObject::invokeMethod(m_relay.get(), std::move(call), Qt::QueuedConnection);
}

void THistoryStore::Work()
{
    THistoryFile file(QStringLiteral("tablewit-history-%1").arg(quintptr(this), 0, 16));
    std::unique_lock lock(m_mutex);
    std::optional<TClock::time_point> lockedSince;
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty())
            break;
        TJob job = m_jobs.front();
        const std::chrono::milliseconds patience = m_patience;
        const bool lastTry = lockedSince && TClock::now() - *lockedSince >= patience;
        m_working = true;
        lock.unlock();

        const bool wasOpen = file.IsOpen();
        if (lastTry)
            file.GiveUp(int((patience.count() + 999) / 1000));
        const bool finished = job(file, lastTry);
        if (!finished)
            std::this_thread::sleep_for(Breath);

        lock.lock();
        m_working = false;
        if (wasOpen && !file.IsOpen() && m_state == TState::Open) {
            // A fault turned the history off: said once, on the maker's thread.
            m_state = TState::Closed;
            m_message = file.Message();
            m_asideName = file.AsideName();
            if (m_told)
                Deliver([told = m_told, message = m_message] { told(message); });
        }
        if (finished) {
            m_jobs.pop_front();
            lockedSince.reset();
            m_done.notify_all();
        } else if (!lockedSince) {
            lockedSince = TClock::now();
        }
    }
    lock.unlock();
    file.Close();
}

void THistoryStore::QueueOpen(const QString &fileName, const std::shared_ptr<TOpened> &opened)
{
    if (IsOpen() || IsOpening())
        Close();
    {
        const std::lock_guard lock(m_mutex);
        m_state = TState::Opening;
        m_fileName = QFileInfo(fileName).absoluteFilePath();
        m_asideName.clear();
        m_message.clear();
        m_run = 0;
    }
    Post([this, fileName, opened](THistoryFile &file, bool lastTry) {
        if (lastTry) {
            *opened = TOpened::NotWritable;
        } else if (file.Open(fileName, *opened) == THistoryFile::TOutcome::Busy) {
            return false;
        }
        const std::lock_guard lock(m_mutex);
        m_state = file.IsOpen() ? TState::Open : TState::Closed;
        m_asideName = file.AsideName();
        m_message = file.Message();
        m_run = file.Run();
        return true;
    });
}

// ---------------------------------------------------------------------------------------
// Asked from the maker's thread

THistoryStore::TOpened THistoryStore::Open(const QString &fileName)
{
    const auto opened = std::make_shared<TOpened>(TOpened::Failed);
    QueueOpen(fileName, opened);
    Flush();
    Post([](THistoryFile &file, bool) {
        file.FinishMedians();
        return true;
    });
    return *opened;
}

void THistoryStore::OpenLater(const QString &fileName, std::function<void(TOpened, const TMistakeDrill &)> opened,
                              const QString &rules)
{
    const auto result = std::make_shared<TOpened>(TOpened::Failed);
    QueueOpen(fileName, result);
    Post([this, result, rules, opened = std::move(opened)](THistoryFile &file, bool lastTry) {
        TMistakeDrill saved;
        if (!lastTry && file.IsOpen() && file.LoadDrill(saved, rules) == THistoryFile::TOutcome::Busy)
            return false;
        Deliver([opened, result, saved] { opened(*result, saved); });
        return true;
    });
    Post([](THistoryFile &file, bool) {
        // Days and runs that took answers in earlier runs get their medians back, once.
        file.FinishMedians();
        return true;
    });
}

bool THistoryStore::IsOpen() const
{
    const std::lock_guard lock(m_mutex);
    return m_state == TState::Open;
}

bool THistoryStore::IsOpening() const
{
    const std::lock_guard lock(m_mutex);
    return m_state == TState::Opening;
}

QString THistoryStore::FileName() const
{
    const std::lock_guard lock(m_mutex);
    return m_fileName;
}

QString THistoryStore::AsideName() const
{
    const std::lock_guard lock(m_mutex);
    return m_asideName;
}

QString THistoryStore::Message() const
{
    const std::lock_guard lock(m_mutex);
    return m_message;
}

qint64 THistoryStore::Run() const
{
    const std::lock_guard lock(m_mutex);
    return m_run;
}

bool THistoryStore::Record(const THistoryAnswer &answer)
{
    if (!IsOpen() && !IsOpening())
        return false;
    Post([answer](THistoryFile &file, bool) {
        return !file.IsOpen() || file.Record(answer) != THistoryFile::TOutcome::Busy;
    });
    return true;
}

bool THistoryStore::RecordCount(const THistoryCountAnswer &answer)
{
    if (!IsOpen() && !IsOpening())
        return false;
    Post([answer](THistoryFile &file, bool) {
        return !file.IsOpen() || file.RecordCount(answer) != THistoryFile::TOutcome::Busy;
    });
    return true;
}

void THistoryStore::Flush()
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_jobs.empty(); });
}

bool THistoryStore::Flush(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_done.wait_for(lock, limit, [this] { return m_jobs.empty(); });
}

void THistoryStore::Deliveries()
{
    QCoreApplication::sendPostedEvents(m_relay.get(), QEvent::MetaCall);
}

bool THistoryStore::LoadDrill(TMistakeDrill &drill, const QString &rules)
{
    bool loaded = false;
    Wait([&drill, &loaded, &rules](THistoryFile &file, bool) {
        const THistoryFile::TOutcome outcome = file.IsOpen() ? file.LoadDrill(drill, rules) : THistoryFile::TOutcome::Failed;
        loaded = outcome == THistoryFile::TOutcome::Done;
        return outcome != THistoryFile::TOutcome::Busy;
    });
    return loaded;
}

void THistoryStore::LoadDrillLater(const QString &rules, std::function<void(bool, const TMistakeDrill &)> done)
{
    Post([this, rules, done = std::move(done)](THistoryFile &file, bool) {
        TMistakeDrill drill;
        if (file.IsOpen() && file.LoadDrill(drill, rules) == THistoryFile::TOutcome::Busy)
            return false;
        Deliver([done, kept = file.IsOpen(), drill] { done(kept, drill); });
        return true;
    });
}

TProgressReport THistoryStore::Report(const QString &rules)
{
    TProgressReport report;
    Wait([&report, &rules](THistoryFile &file, bool) {
        return !file.IsOpen() || file.Report(report, rules) != THistoryFile::TOutcome::Busy;
    });
    return report;
}

void THistoryStore::ReportLater(std::function<void(bool, const TProgressReport &)> done, const QString &rules)
{
    Post([this, rules, done = std::move(done)](THistoryFile &file, bool) {
        TProgressReport report;
        if (file.IsOpen() && file.Report(report, rules) == THistoryFile::TOutcome::Busy)
            return false;
        Deliver([done, kept = file.IsOpen(), report] { done(kept, report); });
        return true;
    });
}

qint64 THistoryStore::AnswerCount()
{
    qint64 count = -1;
    Wait([&count](THistoryFile &file, bool) {
        return !file.IsOpen() || file.Count(count) != THistoryFile::TOutcome::Busy;
    });
    return count;
}

bool THistoryStore::Reset()
{
    bool reset = false;
    Wait([&reset](THistoryFile &file, bool) {
        const THistoryFile::TOutcome outcome = file.IsOpen() ? file.Reset() : THistoryFile::TOutcome::Failed;
        reset = outcome == THistoryFile::TOutcome::Done;
        return outcome != THistoryFile::TOutcome::Busy;
    });
    return reset;
}

void THistoryStore::ResetLater(std::function<void(TReset)> done)
{
    Post([this, done = std::move(done)](THistoryFile &file, bool) {
        TReset result = TReset::Off;
        if (file.IsOpen()) {
            const THistoryFile::TOutcome outcome = file.Reset();
            if (outcome == THistoryFile::TOutcome::Busy)
                return false;
            result = outcome == THistoryFile::TOutcome::Done ? TReset::Done
                : file.IsOpen()                              ? TReset::Failed
                                                             : TReset::Off;
        }
        Deliver([done, result] { done(result); });
        return true;
    });
}

void THistoryStore::Close()
{
    if (!m_thread.joinable()) {
        // Nothing was ever asked of the file.
        const std::lock_guard lock(m_mutex);
        m_state = TState::Closed;
        return;
    }
    Wait([this](THistoryFile &file, bool) {
        file.Close();
        const std::lock_guard lock(m_mutex);
        m_state = TState::Closed;
        return true;
    });
}

void THistoryStore::OnFault(std::function<void(const QString &)> told)
{
    const std::lock_guard lock(m_mutex);
    m_told = std::move(told);
}

void THistoryStore::SetPatience(std::chrono::milliseconds patience)
{
    const std::lock_guard lock(m_mutex);
    m_patience = patience;
}

std::chrono::milliseconds THistoryStore::Patience() const
{
    const std::lock_guard lock(m_mutex);
    return m_patience;
}

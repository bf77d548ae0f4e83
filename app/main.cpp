#include "app/CommandLine.h"
#include "card/Random.h"
#include "platform/ConfigPlace.h"
#include "ui/ProgressKeeper.h"
#include "ui/Unit1.h"
#include "ui/widgets/AppIcon.h"
#include "ui/windows/About.h"

#include <QApplication>
#include <QThreadPool>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <dlfcn.h>
#include <thread>
#endif

namespace {

// The allocator's settings for a program with one busy thread. glibc gives every thread that
// allocates an arena of its own (up to eight per core), each with pages of its own that stay
// resident, and lets freed large blocks raise the size from which blocks are mapped on their
// own, so that the next pictures of that size come from the heap and stay there once freed.
// Here the other threads (the history's writer, Qt's helpers that stretch and paint a picture
// in parts, the X connection's reader) allocate little and seldom: they share the main
// thread's arena (and the one fontconfig's set-up at start has, below), and every block of
// 128 KB or more (pictures, mostly) is mapped on its own and given back to the system when it
// is freed. The same on a machine of two cores as on one of sixteen.
void SetUpAllocator()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

#if defined(__linux__)
// Fontconfig as Qt's GUI library brings it in, looked up among the libraries already loaded:
// linking it to the program would put it ahead of Qt in every symbol look-up the dynamic
// linker makes at start. Without it (Qt built without fontconfig) there is nothing to do.
void SetUpFontconfig()
{
    using TInit = int (*)();
    if (const auto init = reinterpret_cast<TInit>(dlsym(RTLD_DEFAULT, "FcInit")))
        init();
}

// Fontconfig's set-up allocates as busily as the main thread does meanwhile, and in one arena
// either would wait for the other's lock at nearly every allocation, so its thread gets an
// arena of its own. glibc reads the limit once, as the first thread besides the main one
// allocates: from then on there are two arenas, which every later thread shares (the one of a
// thread that has ended goes to the next thread started). What the set-up leaves free in the
// arenas goes back to the system once it is done, so the start holds no more than with one.
std::thread StartFontconfig()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
    return std::thread(SetUpFontconfig);
}

void AwaitFontconfig(std::thread &fontconfig)
{
    fontconfig.join();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    // The command line's commands print and exit without a window; nothing else is touched
    // before it has had its say.
    if (const std::optional<int> status = CommandLine::Run(argc, argv))
        return *status;

    SetUpAllocator();
#if defined(__linux__)
    // Fontconfig reads its configuration (some fifty XML files) and its font caches the first
    // time anything asks it for a font, on the main thread once the application has connected
    // to the display and loaded its platform; the two take about as long, and neither needs
    // the other. So fontconfig is set up on a thread of its own meanwhile, and the main
    // thread waits for it before the window asks for its first font: fontconfig is never
    // called from two threads at once, and Qt's own FcInit() finds the configuration loaded.
    std::thread fontconfig = StartFontconfig();
#endif
    QApplication application(argc, argv);
    // Qt stretches and paints a picture as large as the table in parts on the threads of its
    // global pool, by default one a core: beyond two they gain a picture of this size nothing
    // that shows and each holds a stack and its first pages, so a machine of sixteen cores
    // starts with no more threads than one of two.
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(QThreadPool::globalInstance()->maxThreadCount(), 2));
    // The desktop entry's id: a Wayland compositor gets it as the window's app id and finds
    // the entry (its icon, its name) and groups the windows by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tablewit.Tablewit"));

#if defined(__linux__)
    // The window's layout asks for its fonts first of all.
    AwaitFontconfig(fontconfig);
#endif
    // The window's creation handler runs inside its constructor, before it is shown. It keeps
    // config.ini in the program's own place and deals from a clock-seeded source.
    TForm1 form(TConfigLocation::Normal(), std::make_unique<TRandomSource>());
    Form1 = &form;
    AppIcon::SetWindowIconWhenPainted(&form);

    // The one About box is made when Help > About... first asks for it, and lives from then
    // to the end (TForm1::AboutBox).

    // The answer history in the user's data folder, opened once the window has painted.
    form.Progress()->SetHistoryFile(THistoryStore::DefaultFileName());

    form.show();
    return application.exec();
}

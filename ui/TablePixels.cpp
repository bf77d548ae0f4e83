#include "ui/TablePixels.h"

#include <QtGlobal>

#include <cstdint>

#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#include <unistd.h>
#endif

QImage TablePixels::Image()
{
    return QImage(Pixels, Width, Height, Width * 4, QImage::Format_RGB32);
}

void TablePixels::SetAside()
{
#if defined(Q_OS_UNIX)
    // Only whole pages that hold nothing but the picture. They are read-only and never
    // written, so giving them up loses nothing: the next read maps them again from the file.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(Pixels);
    const std::uintptr_t end = begin + std::uintptr_t(Width) * Height * 4;
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = end / page * page;
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED);
#endif
}

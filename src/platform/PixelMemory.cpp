#include "platform/PixelMemory.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>

namespace platform {

namespace {

// Fresh memory, touched for the first time, costs a fault for each 4 KiB
// page; asked for in whole 2 MiB pages aligned on 2 MiB, it can be given as
// huge pages, a fault for each 2 MiB.
constexpr size_t kHugePage = size_t(2) << 20;

struct PixelBlock {
    void* start;
    size_t length;
};

void ReleasePixels(void* info)
{
    auto* block = static_cast<PixelBlock*>(info);
    ::munmap(block->start, block->length);
    delete block;
}

} // namespace

QImage NewImage(int32_t widthPx, int32_t heightPx, QImage::Format format)
{
    const int32_t width = std::max(0, widthPx);
    const int32_t height = std::max(0, heightPx);
    const size_t bytesPerLine = size_t(width) * 4;
    const size_t bytes = bytesPerLine * size_t(height);
    if (bytes < kHugePage / 2)
        return QImage(width, height, format);
    const size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return QImage(width, height, format);
    // Keep the aligned stretch of the mapping and give back the rest.
    char* const first = static_cast<char*>(mapped);
    char* const start = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(first) + kHugePage - 1) & ~(kHugePage - 1));
    if (start > first)
        ::munmap(first, size_t(start - first));
    if (start + length < first + length + kHugePage)
        ::munmap(start + length, size_t(first + length + kHugePage - (start + length)));
    ::madvise(start, length, MADV_HUGEPAGE);
    return QImage(reinterpret_cast<uchar*>(start), width, height, static_cast<qsizetype>(bytesPerLine),
                  format, ReleasePixels, new PixelBlock{start, length});
}

} // namespace platform

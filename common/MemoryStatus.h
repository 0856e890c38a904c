#pragma once
// The machine's memory figures (Linux: /proc/meminfo) and the texts built from
// them for the status bar and the "A PROPOS" window.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <functional>
#include <optional>

namespace qiro {

struct MemoryFigures {
    qint64 totalBytes = 0;
    qint64 availableBytes = 0;
    // Percentage of memory in use: 100 - available * 100 / total.
    int load() const;
};

class MemoryStatus {
public:
    // Below this much available memory the low-memory warning is shown.
    static constexpr qint64 kLowMemoryBytes = 400LL * 1024 * 1024;

    // Figures from the text of /proc/meminfo ("MemTotal:", "MemAvailable:",
    // in kB); nullopt when either is missing or unusable.
    static std::optional<MemoryFigures> parse(const QByteArray& meminfo);
    // The figures of this machine (nullopt when they cannot be read).
    static std::optional<MemoryFigures> read();
    // Replaces where read() takes its figures (tests); an empty function
    // restores /proc/meminfo.
    using Source = std::function<std::optional<MemoryFigures>()>;
    static void setSource(Source source);

    // Whole megabytes with thousands grouped, followed by " MB".
    static QString megabytes(qint64 bytes, const QLocale& locale = QLocale());
    // Status panel 3: message 116, the load and " %", the available memory.
    static QString statusText(const MemoryFigures& f, const QLocale& locale = QLocale());
    static bool isLow(const MemoryFigures& f) { return f.availableBytes < kLowMemoryBytes; }
    // The warning: messages 539, CR LF, CR LF, 540, CR LF, 541.
    static QString warningText();
};

} // namespace qiro

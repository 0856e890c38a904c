#pragma once
// The outcome of a document operation (reading, writing, copying a drawing
// file). Operations never show anything: on failure they return the text
// the user is to see, and the window layer shows it through the prompt seam.

#include <QString>

namespace qiro {

struct DocumentStatus {
    bool ok = true;
    int message = 0; // number of the language message of the failure
    QString text;    // the full text to show (message, then path when relevant)
    QString detail;  // technical cause, for logs and the command line

    explicit operator bool() const { return ok; }

    static DocumentStatus success() { return {}; }
    static DocumentStatus failure(int message, QString text, QString detail = {})
    {
        return {false, message, std::move(text), std::move(detail)};
    }
};

} // namespace qiro

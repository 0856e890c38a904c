#pragma once
// TFXT: The descriptive-text window: the blazon entry zone, the page of recognised
// blazon terms and the box that makes it follow the images window. The blazon
// analysis itself is built by the keyword-index subsystem.

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QTextBrowser;

namespace qiro {

class DescriptiveTextWindow : public QWidget {
    Q_OBJECT
public:
    explicit DescriptiveTextWindow(QWidget* parent = nullptr);

    QPlainTextEdit* blazonEntry() const { return entry_; }
    QString blazonText() const;
    void setBlazonText(const QString& text);
    // Shows the blazon page (an HTML file of the temporary folder).
    void showBlazonPage(const QString& file);
    QString blazonPageText() const;
    bool followsImages() const;
    // Caption and texts in the current language.
    void applyLanguage();

private:
    QPlainTextEdit* entry_;
    QTextBrowser* page_;
    QCheckBox* ckass_;
};

} // namespace qiro

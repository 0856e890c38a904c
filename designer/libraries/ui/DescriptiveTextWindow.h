#pragma once
// TFXT: The descriptive-text window: the blazon of the active drawing typed
// in the entry zone, the keyword list, the image-source group and the page
// of the keyword links. A moment after typing stops, the blazon is analysed
// (BlazonAnalysis.h): the zone is normalised to one paragraph, the page
// shows a link for every known word, and the text becomes the active
// drawing's blazon (one undoable step). Clicking a link shows the keyword's
// elements in the miniatures window.
//
// The invitation text (message 125, in any language) is never a blazon: it
// is cleared by the first key or click in the zone, analysed as an empty
// text and never stored.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class QTimer;
class QUrl;

namespace qiro {

class DrawingWindow;

class DescriptiveTextWindow : public QWidget {
    Q_OBJECT
public:
    // The analysis runs once this long has passed since the last key stroke
    // or click, at the next tick of a one-second timer.
    static constexpr int kQuietMs = 1000;

    explicit DescriptiveTextWindow(QWidget* parent = nullptr);

    QPlainTextEdit* blazonEntry() const { return entry_; }
    QComboBox* keywordList() const { return keywords_; }
    QTextBrowser* pageView() const { return page_; }
    QGroupBox* imagesGroup() const { return images_; }
    QString blazonText() const;
    void setBlazonText(const QString& text);
    // Shows the blazon page (an HTML file of the temporary folder).
    void showBlazonPage(const QString& file);
    QString blazonPageText() const;
    bool followsImages() const;
    // Caption and texts in the current language.
    void applyLanguage();

    // True when text is the invitation in one of the table's languages.
    static bool isInvitation(const QString& text);
    // A drawing became active: the zone takes its blazon (the invitation for
    // none) and the analysis runs when the zone changed. Text typed for the
    // drawing active before, and not analysed yet, is analysed for that
    // drawing first.
    void showDrawingBlazon(const QString& blazon);
    // Refills the keyword list from the keyword tables when they changed.
    void refreshKeywordList();
    // Appends a word of the keyword list to the zone (clearing the
    // invitation first) and arms the analysis.
    void chooseKeyword(const QString& word);

    // Remembers the time of an edit and arms the analysis timer.
    void noteEdit();
    bool analysisArmed() const;
    // One tick of the timer: analyses when the quiet time has passed.
    void tick();
    // Analyses the zone now (see the header comment); the links of the page.
    QStringList analyse();
    // The links the page shows, in order.
    const QStringList& links() const { return links_; }
    // What a click on a page link does: the keyword view of its target.
    void followLink(const QUrl& target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

Q_SIGNALS:
    // "Dessiner ce blason" was pressed: the arms of this blazon are asked for
    // (the blazon subsystem answers; the app connects them).
    void drawRequested(const QString& blazon);

private:
    QStringList analyse(bool store);
    void clearInvitation();
    void activated();

    QLabel* caption_;
    QComboBox* keywords_;
    QCheckBox* ckass_;
    QGroupBox* images_;
    QRadioButton* external_;
    QRadioButton* internal_;
    QPlainTextEdit* entry_;
    QPushButton* draw_;
    QTextBrowser* page_;
    QTimer* timer_;
    QElapsedTimer lastEdit_;
    // The drawing the text being typed belongs to (the active one at the
    // first edit since the last analysis); typing with none active leaves
    // it unset.
    QPointer<DrawingWindow> target_;
    bool targetSet_ = false;
    QStringList links_;
    int keywordRevision_ = -1;
    bool filling_ = false;
};

} // namespace qiro

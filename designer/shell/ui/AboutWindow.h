#pragma once
// TFNAPR: The "A PROPOS" window: the program's version and the memory figures over
// the advertisement picture; its credits line is a link to the licences and
// attributions of the delivered data; a click anywhere else closes it.

#include <QDialog>

namespace qiro {

struct MemoryFigures;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // `licencesFile` is the data's licences file (no link when empty).
    explicit AboutWindow(const MemoryFigures* figures, QWidget* parent = nullptr,
                         const QString& licencesFile = {});

    // The window showing the licences file's text (its missing-file message
    // when it cannot be read); the caller shows it.
    static QDialog* licencesWindow(const QString& file, QWidget* parent);

    // The lines shown, for tests.
    QStringList lines() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
};

} // namespace qiro

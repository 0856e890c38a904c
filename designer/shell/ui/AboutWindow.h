#pragma once
// TFNAPR: The "A PROPOS" window: the program's version and the memory figures over
// the advertisement picture; a click anywhere closes it.

#include <QDialog>

namespace qiro {

struct MemoryFigures;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(const MemoryFigures* figures, QWidget* parent = nullptr);

    // The lines shown, for tests.
    QStringList lines() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
};

} // namespace qiro

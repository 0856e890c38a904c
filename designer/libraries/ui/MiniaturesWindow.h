#pragma once
// TFMIN: The miniatures window: the library list and the thumbnail grid of the
// chosen library. The grid is filled by the libraries subsystem.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace qiro {

class MiniaturesWindow : public QWidget {
    Q_OBJECT
public:
    explicit MiniaturesWindow(QWidget* parent = nullptr);

    QComboBox* libraryList() const { return libraries_; }
    QListWidget* thumbnails() const { return grid_; }
    // The start-up state of the list: cleared, message 430 as its only entry.
    void resetLibraryList();
    void selectFirstLibrary();
    bool followsImages() const;
    void applyLanguage();

private:
    QComboBox* libraries_;
    QListWidget* grid_;
    QCheckBox* ckass_;
};

} // namespace qiro

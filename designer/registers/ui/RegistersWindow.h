#pragma once
// TFDZ: the registers viewer. Finds the entries of the register packages by
// words of their blazons, shows their pictures page by page and, for a
// clicked picture, the entry's name, second text and blazon.

#include "registers/RegisterPaging.h"

#include <QWidget>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QTextEdit;
class QToolButton;

namespace qiro {

class RegisterGrid;
class RegisterIndex;

class RegistersWindow : public QWidget {
    Q_OBJECT
public:
    // index and the "dessins" folder its pictures come from.
    RegistersWindow(const RegisterIndex& index, QString dessins, QWidget* parent = nullptr);

    // The word list from the index (after it was built or read).
    void refreshWords();

    QPlainTextEdit* criteria() const { return criteria_; }
    QComboBox* wordList() const { return words_; }
    QComboBox* pageSizes() const { return sizes_; }
    QAction* searchAction() const { return search_; }
    QAction* resetAction() const { return reset_; }
    QAction* previousAction() const { return previous_; }
    QAction* nextAction() const { return next_; }
    QAction* clearPicturesAction() const { return clearPictures_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* secondField() const { return second_; }
    QTextEdit* blazonField() const { return blazon_; }
    RegisterGrid* grid() const { return grid_; }
    QScrollArea* pictureArea() const { return area_; }
    const RegisterPaging& paging() const { return paging_; }
    const std::vector<int>& results() const { return results_; }

    // Shows the texts of entry n in the three fields.
    void showEntry(int n);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLanguage();
    void runSearch();
    void resetSearch();
    void showPage();
    void updateSearchEnabled();

    const RegisterIndex& index_;
    QString dessins_;
    QPlainTextEdit* criteria_ = nullptr;
    QComboBox* words_ = nullptr;
    QComboBox* sizes_ = nullptr;
    QAction *search_ = nullptr, *reset_ = nullptr, *previous_ = nullptr, *next_ = nullptr,
            *clearPictures_ = nullptr;
    QToolButton *searchButton_ = nullptr, *resetButton_ = nullptr, *previousButton_ = nullptr,
                *nextButton_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* second_ = nullptr;
    QTextEdit* blazon_ = nullptr;
    QScrollArea* area_ = nullptr;
    RegisterGrid* grid_ = nullptr;
    RegisterPaging paging_;
    std::vector<int> results_;
};

} // namespace qiro

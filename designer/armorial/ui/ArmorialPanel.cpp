/*
 * Shows and edits an armorial in the main window: a list of record names beside the fields of the
 * shown record, the links of its blazon and previews of its two drawings, together with the
 * commands that ArmorialModule binds. List rows match record indices, and the armorial's shown
 * index is the record in the fields. Edits reach the armorial only through writeBackShown, which
 * each command that leaves the shown record calls first. filling_ marks field and list changes
 * made by code, so that their signals are not taken as user edits or choices. adding_ is the add
 * mode, in which a new record fills the fields until it is validated or cancelled.
 */
#include "ArmorialPanel.h"

#include "ArmorialChoiceWindow.h"
#include "ArmorialNameDialog.h"
#include "RecordPreviews.h"

#include "armorial/ArmorialCreation.h"
#include "document/OpenDrawings.h"
#include "document/ui/NewDrawingDialog.h"
#include "layers/DrawingCreator.h"
#include "layers/ui/DocumentCommands.h"
#include "layers/ui/DrawingWindow.h"
#include "layers/ui/OptionsWindow.h"
#include "libraries/BlazonAnalysis.h"
#include "libraries/KeywordTables.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "libraries/ui/KeywordView.h"
#include "libraries/ui/MiniaturesWindow.h"
#include "shell/ActionTable.h"
#include "shell/Preferences.h"
#include "shell/ShellState.h"
#include "shell/ui/MainFrame.h"

#include "LanguageTable.h"
#include "Prompter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStringListModel>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace qiro {

namespace {

constexpr int kFieldLabels = tag(630); // 630 rank … 634 blazon
constexpr int kReplaceFile = tag(309);
constexpr int kDeleteRecord = tag(482);
constexpr int kSaveQuestion = tag(378);
constexpr int kDrawingExtension = tag(472);
constexpr int kAlreadyOpen = tag(606);
constexpr int kCloseOpenArmorial = tag(652);
constexpr int kNotSaved = tag(2854);
constexpr int kNotLoaded = tag(2855);
constexpr int kNotCreated = tag(2853);

using Kind = RecordDrawings::Kind;
using Tool = MainFrame::ToolWindow;

// The "Associer la fenêtre à la fenêtre Images" box of a tool window.
bool followsImages(QWidget* w)
{
    // Null or any other kind of widget counts as not following.
    if (auto* o = qobject_cast<OptionsWindow*>(w)) return o->followsImages();
    if (auto* t = qobject_cast<DescriptiveTextWindow*>(w)) return t->followsImages();
    if (auto* m = qobject_cast<MiniaturesWindow*>(w)) return m->followsImages();
    return false;
}

void setToolWindowVisible(MainFrame& main, Tool which, bool shown)
{
    // A tool window that does not exist is skipped.
    if (QWidget* w = main.toolWindow(which)) w->setVisible(shown);
}

} // namespace

ArmorialPanel::ArmorialPanel(MainFrame& main) : QWidget(&main), main_(main)
{
    setObjectName(QStringLiteral("pnARM"));

    bar_ = new QToolBar(this);
    bar_->setObjectName(QStringLiteral("tbARM"));
    for (const QString& name : ActionTable::namesOfBar(ActionBar::Armorial))
        if (QAction* a = main.action(name)) bar_->addAction(a);
    addBar_ = new QToolBar(this);
    addBar_->setObjectName(QStringLiteral("tbAJOUT"));
    addBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const QString& name : ActionTable::namesOfBar(ActionBar::ArmorialAdd))
        if (QAction* a = main.action(name)) addBar_->addAction(a);
    // The add bar appears only while adding.
    addBar_->hide();

    // Tens of thousands of names: a plain string model with rows of one
    // height keeps the list instant.
    names_ = new QStringListModel(this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("lbARM"));
    list_->setModel(names_);
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);

    rank_ = new QLineEdit(this);
    rank_->setObjectName(QStringLiteral("tsxh_ARMrang"));
    rank_->setReadOnly(true);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("tsxh_ARMnom"));
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    comment1_ = new QLineEdit(this);
    comment1_->setObjectName(QStringLiteral("tsxh_ARMcom1"));
    comment2_ = new QLineEdit(this);
    comment2_->setObjectName(QStringLiteral("tsxh_ARMcom2"));
    blazon_ = new QPlainTextEdit(this);
    blazon_->setObjectName(QStringLiteral("tsxh_ARMblas"));
    blazon_->setTabChangesFocus(true);
    blazon_->setMaximumHeight(110);
    links_ = new QTextBrowser(this);
    links_->setObjectName(QStringLiteral("wbARMliens"));
    links_->setOpenLinks(false);
    links_->setMaximumHeight(56);
    // The links are rebuilt only once typing in the blazon pauses for kQuietMs. Each keystroke
    // restarts the single-shot timer.
    linksTimer_ = new QTimer(this);
    linksTimer_->setSingleShot(true);
    linksTimer_->setInterval(DescriptiveTextWindow::kQuietMs);
    previews_ = new RecordPreviews(this);

    auto* form = new QFormLayout;
    form->addRow(new QLabel(this), rank_);
    form->addRow(new QLabel(this), name_);
    form->addRow(new QLabel(this), comment1_);
    form->addRow(new QLabel(this), comment2_);
    form->addRow(new QLabel(this), blazon_);
    form->addRow(new QLabel(this), links_);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(form);
    rightLayout->addWidget(previews_, 1);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(list_);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 4);
    split->setSizes({240, 960});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(bar_);
    layout->addWidget(addBar_);
    layout->addWidget(split, 1);

    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { recordChosen(current.row()); });
    for (QLineEdit* e : {name_, comment1_, comment2_})
        connect(e, &QLineEdit::textChanged, this, &ArmorialPanel::fieldEdited);
    connect(blazon_, &QPlainTextEdit::textChanged, this, [this] {
        fieldEdited();
        // The timer is not started while filling, because fillFields refreshes the links itself.
        if (!filling_) linksTimer_->start();
    });
    connect(linksTimer_, &QTimer::timeout, this, &ArmorialPanel::updateLinks);
    connect(links_, &QTextBrowser::anchorClicked, this, [](const QUrl& target) {
        // The whole target, every escape decoded (QUrl::toString does not
        // offer that form).
        const QString keyword =
            BlazonAnalysis::keywordOfTarget(QUrl::fromPercentEncoding(target.toEncoded()));
        if (!keyword.isEmpty()) KeywordView::show(keyword);
    });
    connect(previews_, &RecordPreviews::doubleClicked, this, &ArmorialPanel::openDrawing);

    chooseArmorial = [this]() -> std::optional<Choice> {
        // The dialog opens in the armorial folder in use from the preferences.
        ArmorialChoiceWindow w(Preferences::global().folderInUse(Preferences::Folder::ZA), &main_);
        if (w.exec() != QDialog::Accepted) return std::nullopt;
        return Choice{w.file(), w.separator()};
    };
    askArmorialName = [this] {
        ArmorialNameDialog d(&main_);
        // Cancelling gives an empty name, which newArmorial treats as giving up.
        return d.exec() == QDialog::Accepted ? d.name() : QString();
    };
    askArmsSize = [this] { return NewDrawingDialog::ask(&main_); };
    // The captions come with the language table, when the panel is shown.
}

void ArmorialPanel::applyLanguage()
{
    // The form's labels are created empty; their texts are set here from the current language.
    auto* form = findChild<QFormLayout*>();
    QWidget* fields[] = {rank_, name_, comment1_, comment2_, blazon_};
    // The field labels are five consecutive texts, so k = 4 gives the blazon's. The links view has
    // no caption.
    for (int k = 0; k < 5; ++k) {
        fields[k]->setToolTip(msg(kFieldLabels + k));
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(fields[k])))
            label->setText(msg(kFieldLabels + k));
    }
}

QString ArmorialPanel::extension() const
{
    return msg(kDrawingExtension);
}

// ---- The view ----

void ArmorialPanel::enterPanel()
{
    applyLanguage();
    // The drawing commands and the four tool windows are put away while the armorial covers the
    // drawings.
    main_.enableCommands(false);
    for (Tool t : {Tool::Images, Tool::Options, Tool::Miniatures, Tool::Text})
        setToolWindowVisible(main_, t, false);
    main_.showArmorialPanel();
}

void ArmorialPanel::refreshNames()
{
    // filling_ keeps the selection change caused by replacing the list from being taken as a
    // choice of record.
    filling_ = true;
    names_->setStringList(armorial_.names());
    filling_ = false;
}

void ArmorialPanel::fillFields(const ArmorialRecord& r)
{
    filling_ = true;
    rank_->setText(r.rank);
    name_->setText(r.name);
    comment1_->setText(r.comment1);
    comment2_->setText(r.comment2);
    blazon_->setPlainText(r.blazon);
    filling_ = false;
    updateLinks();
}

void ArmorialPanel::showRecord(qsizetype index)
{
    armorial_.setShownIndex(index);
    // The index is read back from the armorial rather than taken from the argument, so the list
    // and the fields follow the index the armorial kept.
    const qsizetype i = armorial_.shownIndex();
    const bool any = armorial_.count() > 0;
    filling_ = true;
    list_->setCurrentIndex(any ? names_->index(int(i)) : QModelIndex());
    filling_ = false;
    // loaded_ is the baseline that fieldEdited compares the fields against.
    loaded_ = armorial_.record(i);
    fillFields(loaded_);
    if (!any) {
        previews_->clear();
        return;
    }
    previews_->showDrawings(
        RecordDrawings::shieldPath(armorial_.shieldsFolder(), loaded_, extension()),
        RecordDrawings::armsPath(armorial_.armsFolder(), loaded_, extension()));
}

ArmorialRecord ArmorialPanel::shownFields() const
{
    return {rank_->text(), name_->text(), comment1_->text(), comment2_->text(),
            blazon_->toPlainText()};
}

bool ArmorialPanel::writeBackShown()
{
    // With nothing to write (add mode, no armorial or no records) the answer is true, so callers
    // go on.
    if (adding_ || !armorial_.isOpen() || armorial_.count() == 0) return true;
    const qsizetype i = armorial_.shownIndex();
    const ArmorialRecord before = armorial_.record(i);
    const ArmorialRecord fields = shownFields();
    // Unchanged fields are not written back.
    if (fields == before) return true;
    QString error;
    // If the armorial refuses the fields, its reason is shown and false keeps the caller on this
    // record.
    if (!armorial_.setRecord(i, fields, &error)) {
        prompts().error(error);
        name_->setFocus();
        return false;
    }
    const ArmorialRecord after = armorial_.record(i);
    // Only the renamed row is updated, not the whole list.
    if (after.name != before.name) {
        filling_ = true;
        names_->setData(names_->index(int(i)), after.name);
        filling_ = false;
    }
    // Line breaks became spaces: show what is kept.
    if (after != fields) fillFields(after);
    loaded_ = after;
    return true;
}

void ArmorialPanel::fieldEdited()
{
    if (filling_ || adding_ || !armorial_.isOpen()) return;
    // This only marks the armorial modified. The record itself changes in writeBackShown, and
    // editing a field back to its old text does not clear the mark.
    if (shownFields() != loaded_) armorial_.setModified(true);
}

void ArmorialPanel::recordChosen(int row)
{
    // Choices made by code, no row, and the row already shown are ignored.
    if (filling_ || row < 0 || row == armorial_.shownIndex()) return;
    if (!writeBackShown()) {
        // The fields stay on their record until they can be written.
        filling_ = true;
        // The old row is selected again under filling_, so that this handler does not run a second
        // time.
        list_->setCurrentIndex(names_->index(int(armorial_.shownIndex())));
        filling_ = false;
        return;
    }
    showRecord(row);
}

void ArmorialPanel::updateLinks()
{
    // The blazon is normalised before its keywords are turned into links.
    const QString blazon = BlazonAnalysis::normalise(blazon_->toPlainText());
    links_->setHtml(
        BlazonAnalysis::content(BlazonAnalysis::links(blazon, KeywordTables::global())));
}

void ArmorialPanel::leaveAdding()
{
    adding_ = false;
    addBar_->hide();
    bar_->setEnabled(true);
    list_->setEnabled(true);
}

// ---- Commands ----

void ArmorialPanel::loadArmorial()
{
    if (armorial_.isOpen()) {
        // Answering no keeps the open armorial. Closing can still fail if its save question is
        // cancelled.
        if (!prompts().yesNo(msg(kCloseOpenArmorial))) return;
        if (!closeArmorial()) return;
    }
    const auto choice = chooseArmorial ? chooseArmorial() : std::nullopt;
    if (!choice || choice->file.isEmpty()) return;
    QString error;
    // If loading fails, the panel is not entered and the old view stays.
    if (!armorial_.load(choice->file, choice->separator, &error)) {
        prompts().error(msg(kNotLoaded) + error);
        return;
    }
    enterPanel();
    refreshNames();
    showRecord(0);
}

void ArmorialPanel::showArmorial()
{
    if (!armorial_.isOpen()) {
        // Nothing to show: the button stays pressed.
        if (QAction* a = main_.action(QStringLiteral("mnAR12"))) a->setChecked(true);
        return;
    }
    enterPanel();
    // In add mode the fields keep the record being added.
    if (!adding_) showRecord(armorial_.shownIndex());
}

void ArmorialPanel::saveArmorial()
{
    if (!armorial_.isOpen()) return;
    // true saves straight away, without the question.
    saveWithQuestion(true);
}

bool ArmorialPanel::saveWithQuestion(bool asked)
{
    if (!armorial_.isOpen()) return true;
    // Edits still in the fields are written first so that the save includes them. A refused write
    // stops everything.
    if (!writeBackShown()) return false;
    if (!armorial_.isModified()) return true;
    if (!asked) {
        // Cancel returns false so the caller stays. No returns true without saving, so a close
        // goes on and the changes are dropped.
        const Prompter::Answer a = prompts().yesNoCancel(msg(kSaveQuestion));
        if (a == Prompter::Answer::Cancel) return false;
        if (a != Prompter::Answer::Yes) return true;
    }
    QString error;
    if (!armorial_.save(&error)) {
        prompts().error(msg(kNotSaved) + error);
        return false;
    }
    return true;
}

void ArmorialPanel::sort(Armorial::SortOrder order)
{
    // The edits still in the fields go back before the sort, or they would land on a different
    // record.
    if (!armorial_.isOpen() || adding_ || !writeBackShown()) return;
    armorial_.sort(order);
    refreshNames();
    // The shown index stays; the fields now show the record sorted to it,
    // so that the next edit goes to that record.
    showRecord(armorial_.shownIndex());
}

void ArmorialPanel::backToDrawing()
{
    // In add mode nothing is written, and the new record stays in the fields for later.
    if (!adding_ && !writeBackShown()) return;
    main_.hidePanels();
    main_.enableCommands(true);
    // The Images window comes back only when a drawing is active or the MDI area has a window.
    if (DrawingWindow::active() || !main_.mdiArea()->subWindowList().isEmpty())
        setToolWindowVisible(main_, Tool::Images, true);
}

void ArmorialPanel::newArmorial()
{
    if (armorial_.isOpen()) {
        if (!prompts().yesNo(msg(kCloseOpenArmorial))) return;
        if (!closeArmorial()) return;
    }
    const QString name = askArmorialName ? askArmorialName() : QString();
    if (name.isEmpty()) return;
    const auto result =
        ArmorialCreation::create(Preferences::global().folderInUse(Preferences::Folder::ZA), name);
    if (!result.created) {
        prompts().error(ArmorialCreation::message(result.failure, name, result.where));
        return;
    }
    // A new armorial starts empty, so it goes straight into adding its first record.
    armorial_.openNew(result.created->file);
    enterPanel();
    refreshNames();
    startAdding();
}

void ArmorialPanel::startAdding()
{
    if (!armorial_.isOpen() || adding_ || !writeBackShown()) return;
    adding_ = true;
    bar_->setEnabled(false);
    list_->setEnabled(false);
    addBar_->show();
    // Only the rank is filled in, with the armorial's next rank; for example, 12 shows as "12".
    fillFields({QString::number(armorial_.nextRank()), {}, {}, {}, {}});
    previews_->clear();
    name_->setFocus();
}

void ArmorialPanel::validateAdding()
{
    if (!adding_) return;
    QString error;
    // If adding fails, the panel stays in add mode so the user can correct the fields. An empty
    // reason falls back to the not-saved text.
    if (!armorial_.add(shownFields(), &error)) {
        prompts().error(error.isEmpty() ? msg(kNotSaved) : error);
        name_->setFocus();
        return;
    }
    leaveAdding();
    refreshNames();
    // After adding, the first record is shown, which need not be the new one.
    showRecord(0);
}

void ArmorialPanel::cancelAdding()
{
    if (!adding_) return;
    leaveAdding();
    showRecord(0);
}

void ArmorialPanel::deleteRecord()
{
    if (!armorial_.isOpen() || adding_ || armorial_.count() == 0 || !writeBackShown()) return;
    const qsizetype i = armorial_.shownIndex();
    // The record's name goes into the question. Only Yes deletes; No and Cancel both leave the
    // record alone.
    if (prompts().yesNoCancel(msg(kDeleteRecord).arg(armorial_.record(i).name)) !=
        Prompter::Answer::Yes)
        return;
    QString error;
    if (!armorial_.remove(i, &error)) {
        prompts().error(msg(kNotSaved) + error);
        return;
    }
    refreshNames();
    // The armorial's shown index after the removal decides which record is shown next.
    showRecord(armorial_.shownIndex());
}

bool ArmorialPanel::closeArmorial()
{
    // A cancelled or failed save keeps the armorial open, and false tells the caller to stop.
    if (armorial_.isOpen() && !saveWithQuestion()) return false;
    leaveAdding();
    armorial_.close();
    refreshNames();
    // The baseline is cleared together with the fields, so no edit is compared against the closed
    // record.
    loaded_ = {};
    fillFields({});
    previews_->clear();
    main_.hidePanels();
    main_.enableCommands(true);
    return true;
}

bool ArmorialPanel::replaceQuestion(const QString& path)
{
    // Only an existing file needs the question.
    if (!QFileInfo::exists(path)) return true;
    // The drawing made next replaces the file through the safe save, so
    // the old one stays whole should the new one fail.
    return prompts().ask(msg(kReplaceFile).arg(path), Prompter::Kind::Confirmation,
                         Prompter::Buttons::YesCancel) == Prompter::Answer::Yes;
}

void ArmorialPanel::draw(Kind kind)
{
    if (!armorial_.isOpen() || adding_ || armorial_.count() == 0 || !writeBackShown()) return;
    const ArmorialRecord r = armorial_.record(armorial_.shownIndex());
    // A record with no name has no drawing paths, so the command does nothing.
    if (r.name.isEmpty()) return;
    // A name that Armorial::unsafeNameError rejects is reported, and no drawing is made.
    if (const QString why = Armorial::unsafeNameError(r.name); !why.isEmpty()) {
        prompts().error(why);
        return;
    }
    // A modified armorial goes through the save question first. Cancel stops the drawing, while No
    // lets it go on unsaved.
    if (armorial_.isModified() && !saveWithQuestion()) return;
    const bool shield = kind == Kind::Shield;
    const QString path = shield
                             ? RecordDrawings::shieldPath(armorial_.shieldsFolder(), r, extension())
                             : RecordDrawings::armsPath(armorial_.armsFolder(), r, extension());
    // A drawing already open under this path is not created a second time.
    if (OpenDrawings::global().withFileName(path)) {
        prompts().error(msg(kAlreadyOpen) + QStringLiteral(" : ") + path);
        return;
    }
    // A shield drawing always has the fixed shield size. For arms the size is asked, and no answer
    // means the command is given up.
    QSize size(DrawingCreator::kShieldWidth, DrawingCreator::kShieldHeight);
    if (!shield) {
        const auto asked = askArmsSize ? askArmsSize() : std::nullopt;
        if (!asked) return;
        size = *asked;
    }
    const QString folder = shield ? armorial_.shieldsFolder() : armorial_.armsFolder();
    // mkpath creates any missing folders on the way and also succeeds when the folder already
    // exists.
    if (!QDir().mkpath(folder)) {
        prompts().error(msg(kNotCreated).arg(folder));
        return;
    }
    if (!replaceQuestion(path)) return;

    main_.hidePanels();
    main_.enableCommands(true);
    DrawingWindow* window = DocumentCommands::createSavedDrawing(
        shield ? Drawing::Kind::Shield : Drawing::Kind::Arms, size.width(), size.height(), path);
    // If the drawing could not be created, the armorial comes back with its commands as they were.
    if (!window) {
        // The armorial stays shown, with what it allows.
        enterPanel();
        return;
    }
    auto trigger = [this](const char* name) {
        // Only an action that exists and is enabled is triggered.
        if (QAction* a = main_.action(QLatin1String(name)); a && a->isEnabled()) a->trigger();
    };
    if (shield) {
        setToolWindowVisible(main_, Tool::Images, true);
        setToolWindowVisible(main_, Tool::Options, true);
        trigger("mnLI01");
        setToolWindowVisible(main_, Tool::Miniatures, true);
        // The blazon goes to the zone; its analysis gives it to the drawing
        // and makes its words links.
        if (DescriptiveTextWindow* text = main_.textWindow()) {
            text->setBlazonText(r.blazon);
            text->noteEdit();
            text->show();
        }
    } else {
        setToolWindowVisible(main_, Tool::Images, true);
        for (Tool t : {Tool::Options, Tool::Text})
            if (QWidget* w = main_.toolWindow(t); followsImages(w)) w->show();
        trigger("mnLI07");
        setToolWindowVisible(main_, Tool::Miniatures, true);
        setToolWindowVisible(main_, Tool::Text, false);
    }
}

void ArmorialPanel::openDrawing(Kind kind)
{
    if (!armorial_.isOpen() || adding_ || armorial_.count() == 0) return;
    const bool shield = kind == Kind::Shield;
    // The last drawing folder is set before any check, even when there is no path to open.
    ShellState::global().lastDrawingFolder =
        shield ? armorial_.shieldsFolder() : armorial_.armsFolder();
    const QString path = previews_->path(kind);
    if (path.isEmpty()) return;
    // A drawing not made yet is created instead of opened; the memory status is refreshed after
    // it.
    if (!QFileInfo(path).isFile()) {
        draw(kind);
        main_.refreshMemoryStatus();
        return;
    }
    // Edits still in the fields are written before the panel is left for the drawing.
    if (!writeBackShown()) return;
    main_.enableCommands(true);
    // The opening of the recent-drawings menu: the check of a drawing open
    // under that name, the progress window, the tool windows.
    main_.openRecentDrawing(path);
    // If the panel is still shown after the opening, it is entered again so the commands and tool
    // windows match it.
    if (main_.armorialPanelShown()) enterPanel();
}

} // namespace qiro

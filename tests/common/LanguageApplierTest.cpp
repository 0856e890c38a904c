/*
 * Tests how texts from a language table reach widgets, actions and menus, how the language-choice
 * window reacts and closes, and how Qt's own button texts follow the language. A small table built
 * here gives every tagged element the text "en<tag>" once language 2 is selected, so each
 * expectation shows whether a rule applied or left the element alone. Objects get a name and a tag
 * through a helper, the applier runs over a window, an action list or a menu bar, and the test
 * compares captions and hints. The Qt translation tests switch a process-wide state and end on
 * English, so later tests see Qt's untranslated texts.
 */
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "LanguageWindow.h"
#include "Languages.h"
#include "QtTranslations.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

// Builds ten lines, line i holding the field "fr<i>" then the field "en<i>" around a separator;
// setLanguage(2) makes message(i) give the second field, so tag 3 yields "en3".
LanguageTable table()
{
    LanguageTable t;
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QString("fr%1\u00A4en%1").arg(i);
    t.setLines(lines);
    t.setLanguage(2);
    return t;
}

// Creates a child with the given object name and tag. The requires check sets the text only on
// types that have setText, so QWidget, QComboBox and QGroupBox get none, while labels, buttons,
// check boxes and line edits start as "old", which shows when a rule leaves them untouched.
template <typename W>
W* make(QWidget* parent, const char* name, int tag, const QString& text = "old")
{
    auto* w = new W(parent);
    w->setObjectName(name);
    LanguageApplier::setTag(w, tag);
    if constexpr (requires { w->setText(text); }) w->setText(text);
    return w;
}

} // namespace

// The property that receives the tagged text depends on the name's prefix and the class: tsxc_
// names take the caption (label text, check text, group title, tab text), tsxh_ names take the
// tooltip and keep their text, and a name with neither prefix, or a widget without a tag, is not
// changed.
TEST(LanguageApplier, ControlRuleByPrefixAndClass)
{
    const LanguageTable t = table();
    QWidget window;
    auto* label = make<QLabel>(&window, "tsxc_label", 1);
    auto* button = make<QPushButton>(&window, "tsxh_button", 2);
    auto* check = make<QCheckBox>(&window, "tsxc_check", 3);
    auto* edit = make<QLineEdit>(&window, "tsxh_edit", 4);
    auto* combo = make<QComboBox>(&window, "tsxh_combo", 5);
    auto* group = make<QGroupBox>(&window, "tsxc_group", 6);
    auto* other = make<QLabel>(&window, "lbOther", 7);
    // Made without make, so it has no tag; its tsxc_ prefix alone must not change its text.
    auto* noTag = new QLabel("keep", &window);
    noTag->setObjectName("tsxc_noTag");
    auto* tabs = new QTabWidget(&window);
    auto* page = make<QWidget>(tabs, "tsxc_page", 8);
    // The page's tag must end up as the tab's text in the tab bar, "en8", since a plain QWidget
    // has no text of its own.
    tabs->addTab(page, "old");

    LanguageApplier::applyToWindow(&window, t);
    EXPECT_EQ(label->text(), "en1");
    EXPECT_EQ(button->text(), "old");
    EXPECT_EQ(button->toolTip(), "en2");
    EXPECT_EQ(check->text(), "en3");
    EXPECT_EQ(edit->toolTip(), "en4");
    EXPECT_EQ(combo->toolTip(), ""); // combo hints only in the curves editor
    EXPECT_EQ(group->title(), "en6");
    EXPECT_EQ(other->text(), "old");
    EXPECT_EQ(noTag->text(), "keep");
    EXPECT_EQ(tabs->tabText(0), "en8");

    // Running again with the CurvesEditor variant is the only case here in which a tsxh_ combo box
    // receives its hint.
    LanguageApplier::applyToWindow(&window, t, LanguageApplier::Variant::CurvesEditor);
    EXPECT_EQ(combo->toolTip(), "en5");
}

// In the Designer variant the first letter of the action's name picks the rule, in the Retoucher
// variant the tsxm_, tsxc_ or tsxh_ prefix: m and tsxm_ set caption and hint, c and tsxc_ the
// caption only, h and tsxh_ the hint only. Any other start changes nothing, even when a known
// prefix appears later, as in xtsxm_A.
TEST(LanguageApplier, ActionRuleByFirstLetterAndRetoucherVariant)
{
    const LanguageTable t = table();
    const struct {
        const char* name;
        LanguageApplier::Variant variant;
        bool caption, hint;
    } cases[] = {
        {"mnFI05", LanguageApplier::Variant::Designer, true, true},
        {"cOPGR", LanguageApplier::Variant::Designer, true, false},
        {"hnAF30", LanguageApplier::Variant::Designer, false, true},
        {"xCascade", LanguageApplier::Variant::Designer, false, false},
        {"tsxm_FI01", LanguageApplier::Variant::Retoucher, true, true},
        {"tsxc_OK", LanguageApplier::Variant::Retoucher, true, false},
        {"tsxh_ZO", LanguageApplier::Variant::Retoucher, false, true},
        {"xtsxm_A", LanguageApplier::Variant::Retoucher, false, false},
    };
    for (const auto& c : cases) {
        QAction a("old");
        a.setToolTip("old hint");
        a.setObjectName(c.name);
        // Tag 9 maps to "en9"; a field counts as changed only when it equals that exact text, so
        // "old" and "old hint" mark the fields left alone.
        LanguageApplier::setTag(&a, 9);
        LanguageApplier::applyToActions({&a}, t, c.variant);
        EXPECT_EQ(a.text() == "en9", c.caption) << c.name;
        EXPECT_EQ(a.toolTip() == "en9", c.hint) << c.name;
    }
}

// Only menus whose object name starts with d are translated; the other menu must keep its accented
// title with its accelerator, compared through fromUtf8 so the source bytes are read as UTF-8.
TEST(LanguageApplier, MenuRuleForMenusNamedD)
{
    const LanguageTable t = table();
    QMenuBar bar;
    QMenu* file = bar.addMenu("&Fichier");
    file->setObjectName("dFichier");
    LanguageApplier::setTag(file, 3);
    QMenu* window = bar.addMenu("Fe&nêtre");
    window->setObjectName("Fenetre");
    LanguageApplier::setTag(window, 4);
    LanguageApplier::applyToMenuBar(&bar, t);
    EXPECT_EQ(file->menuAction()->text(), "en3");
    EXPECT_EQ(window->menuAction()->text(), QString::fromUtf8("Fe&nêtre"));
}

// The window opens in language 1 with a French title. Picking an item in the cbLAN list
// retranslates the window at once, item index 1 being English (language 2), and a language outside
// the eight listed ones falls back to French.
TEST(LanguageWindow, ChoosingANameShowsTheWindowInThatLanguage)
{
    LanguageWindow w;
    EXPECT_EQ(w.language(), 1);
    EXPECT_EQ(w.windowTitle(), "Choix de la langue");
    w.setLanguage(4);
    EXPECT_EQ(w.language(), 4);
    EXPECT_EQ(w.windowTitle(), "Wahl der Sprache");
    auto* list = w.findChild<QComboBox*>("cbLAN");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 8);
    EXPECT_EQ(list->itemText(7), QString::fromUtf8("Português (Brasil)"));
    list->setCurrentIndex(1);
    EXPECT_EQ(w.windowTitle(), "Choice of the language");
    w.setLanguage(0); // out of range falls back to French
    EXPECT_EQ(w.language(), 1);
}

// choose shows the window modally; the zero-delay timer fires inside that modal loop, finds the
// window as the active modal widget, selects index 3 and then either clicks the only push button
// or closes the window. With OK the result is language 4; without it, the result is the third
// argument, the language given for a close.
TEST(LanguageWindow, ClosedWithoutOkGivesTheClosingLanguage)
{
    // The list shows German in every case; only "OK" makes it the choice.
    const struct {
        bool ok;
        int whenClosed;
        int expected;
    } cases[] = {{true, 1, 4}, {false, 1, 1}, {false, 6, 6}};
    for (const auto& c : cases) {
        // c is captured by reference; it outlives the lambda because choose only returns after the
        // lambda has closed the window.
        QTimer::singleShot(0, [&c] {
            auto* w = qobject_cast<LanguageWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            w->findChild<QComboBox*>("cbLAN")->setCurrentIndex(3);
            if (c.ok)
                w->findChild<QPushButton*>()->click();
            else
                w->close();
        });
        EXPECT_EQ(LanguageWindow::choose(2, nullptr, c.whenClosed), c.expected) << c.ok;
    }
}

// Each use call switches the texts of Qt's own dialogs to that language, so
// QCoreApplication::translate in a Qt context returns the translated text, and a later call to
// another language changes what the same lookup returns.
TEST(QtTranslations, QtOwnButtonsFollowTheLanguage)
{
    // The Yes button of the message boxes, as Qt names it.
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    ASSERT_TRUE(QtTranslations::use(Languages::kFrench));
    EXPECT_EQ(yes(), "&Oui");
    ASSERT_TRUE(QtTranslations::use(4));
    EXPECT_EQ(yes(), "&Ja");
    // Back to English: the French translation is gone.
    QtTranslations::use(Languages::kEnglish);
    EXPECT_EQ(yes(), "&Yes");
}

TEST(QtTranslations, EveryLanguageHasQtsOwnTexts)
{
    // Qt's Yes and Cancel buttons in each of the eight languages, in their order.
    struct Case {
        const char* yes;
        const char* cancel;
    };
    const Case cases[] = {
        {"&Oui", "Annuler"}, {"&Yes", "Cancel"},   {"&Sì", "Annulla"},   {"&Ja", "Abbrechen"},
        {"&Sí", "Cancelar"}, {"&Ja", "Annuleren"}, {"&Sim", "Cancelar"}, {"&Sim", "Cancelar"},
    };
    // Languages are numbered from 1, so case language - 1 belongs to each; language 5, for
    // example, is checked against "&Sí" and "Cancelar".
    for (int language = 1; language <= Languages::kCount; ++language) {
        const Case& c = cases[language - 1];
        EXPECT_TRUE(QtTranslations::use(language)) << "language " << language;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(),
                  std::string(c.yes))
            << "language " << language;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(),
                  std::string(c.cancel))
            << "language " << language;
    }
    // Back to English so that tests run after this one see Qt's untranslated texts.
    QtTranslations::use(Languages::kEnglish);
}

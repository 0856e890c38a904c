#pragma once
// Gives windows, actions and menus their texts from a language table.
//
// A control takes its text by its object name and its tag (the message
// number, kept in the "tag" property):
//  * names beginning "tsxc_": the caption (labels, buttons, check boxes, radio
//    buttons, group boxes and radio groups, tab pages);
//  * names beginning "tsxh_": the hint (edit fields, labels, buttons, check
//    boxes, memos, splitters; combo boxes too in the curves editor).
// Controls of other classes are left as they are.

#include <QList>

class QAction;
class QMenuBar;
class QObject;
class QWidget;

namespace qiro {

class LanguageTable;

class LanguageApplier {
public:
    enum class Variant { Designer, CurvesEditor, Retoucher };

    static void setTag(QObject* object, int tag);
    // The tag of object, or -1 when it has none.
    static int tagOf(const QObject* object);

    // The control rule over window and all its children.
    static void applyToWindow(QWidget* window, const LanguageTable& table,
                              Variant variant = Variant::Designer);
    // The action rule. Designer: by the first letter of the name, "x" nothing,
    // "c" the caption, "h" the hint, any other both. Retoucher: a name
    // beginning "x" is skipped, otherwise the fourth character decides the
    // same way.
    static void applyToActions(const QList<QAction*>& actions, const LanguageTable& table,
                               Variant variant = Variant::Designer);
    // Top-level menus whose names begin with "d" take their title by tag.
    static void applyToMenuBar(QMenuBar* bar, const LanguageTable& table);
};

} // namespace qiro

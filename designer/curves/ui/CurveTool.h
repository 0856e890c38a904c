#pragma once
// The curves editor's mouse tools. Each is known by the number of its cursor:
// a tool button sets its tool, and while the pointer moves the view shows the
// tool's "valid" variant over a target, or the tool that a modifier key makes
// of it (the "Combinaisons" window lists those). The numbers are those of the
// cursors and of the tool actions' names ("tool10"…), so they stay as they are.

#include <QString>

namespace qiro::curves {

enum class CurveTool {
    None = 0,                    // the plain pointer
    CreatePoints = 10,           // "Créer les points"
    AddPoint = 11,               // "Ajouter un point"
    DeletePoint = 12,            // "Supprimer un point"
    SymmetricInflexion = 13,     // "Inflexion symétrique"
    AsymmetricInflexion = 14,    // "Inflexion dyssymétrique"
    SelectPoints = 15,           // "Sélection de points"
    SelectTraces = 16,           // "Sélection de tracés"
    JoinTraces = 17,             // "Réunion de deux tracés"
    SplitTrace = 18,             // "Scinder le tracé"
    SplitTraceValid = 19,        // …over an interior anchor
    JoinTracesValid = 20,        // …over an end of another open trace
    AddPointValid = 21,          // …over a curve
    DeletePointValid = 22,       // …over an anchor
    CloseTrace = 23,             // creating, over an end of an open trace
    Hand = 24,                   // "Déplacement" (also Space held)
    MoveBackground = 25,         // "Déplacer l'image de fond"
    CutTrace = 70,               // "Découper le tracé"
    CutTraceValid = 71,          // …over a curve
    WeldTraces = 72,             // "Souder les deux tracés"
    WeldTracesValid = 73,        // …over an end of another open trace
    AddPointDesignation = 74,    // add a point, Ctrl over a point
    DeletePointDesignation = 75, // delete a point, Ctrl over a point
    CutDesignation = 76,         // cut, Ctrl over a point
    WeldDesignation = 77,
    InitialisePointValid = 78,  // …over an anchor
    InitialiseDesignation = 79, // initialise a point, Ctrl over a point
    InitialisePoint = 80,       // "Initialiser un point"
};

// The number of a tool's cursor and action name.
constexpr int number(CurveTool tool)
{
    return int(tool);
}

// The name of a tool's action, "tool" and its number.
inline QString actionName(CurveTool tool)
{
    return QStringLiteral("tool%1").arg(number(tool));
}

} // namespace qiro::curves

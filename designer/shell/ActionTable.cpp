/*
 * Holds the main window's fixed command table, the item lists of its menus and the layouts of its
 * two toolbars as constant arrays in an anonymous namespace. The ActionTable statics return spans
 * over those arrays or scan them. The arrays refer to one another only by action name: menu items
 * and toolbar slots are strings that callers resolve with find. Each action also records, as
 * MenuBit flags, which menus it belongs to. Nothing changes after static initialisation, and every
 * lookup is a linear scan in table order.
 */
#include "ActionTable.h"

#include "LanguageTable.h"

#include <array>

namespace qiro {
namespace {

// One-letter aliases keep each row of kActions short; each stands for one MenuBit, and a row's
// menus field ORs them, so "A | F" on mnFI01 sets both the Armorial and Fichier bits, matching its
// presence in both kArmorial and kFichier below.
constexpr unsigned F = kMenuFichier, E = kMenuEdition, A = kMenuArmorial, X = kMenuArmesEcu,
                   I = kMenuImage, C = kMenuCourbes, O = kMenuOperations, L = kMenuListes,
                   T = kMenuTransformation, B = kMenuBibliotheques, V = kMenuAffichage,
                   P = kMenuApercus, W = kMenuFenetre, H = kMenuAide;
// Aliases for the bar column of kActions. In the table below, rows with menus 0 are reachable only
// through their bar or by name. Several rows share a tag or a handler: mnAF31 and hnAF30 share tag
// 635, mnAF23 and mnAF24 share tag 750 and caption, mnAR19 and cnAP04 share tag 96. The four
// rotate and flip rows mnTR01..mnTR04 all name the handler TRxxTraiter, so whatever binds that
// name receives all four actions.
constexpr ActionBar None = ActionBar::None, Main = ActionBar::Main, Sec = ActionBar::Secondary,
                    Arm = ActionBar::Armorial, Add = ActionBar::ArmorialAdd,
                    Brw = ActionBar::Browser, Thumb = ActionBar::ThumbnailPopup;

// Every command of the main window, in the order of the documented list.
constexpr ActionEntry kActions[] = {
    {"mnFI01", tag(2), "Charger un armorial", "", A | F, Main, "FI01ARMCharger",
     ":/icons/armorial-load.svg"},
    {"mnFI02", tag(3), "Nouvelles Armes", "Ctrl+A", F, Main, "FI02Armes", ":/icons/arms-new.svg"},
    {"mnFI03", tag(4), "Nouvel écu", "Ctrl+U", F, Main, "FI03Ecu", ":/icons/shield-new.svg"},
    {"mnFI04", tag(5), "Fermer", "Ctrl+F", F, Main, "FI04Fermer", "window-close"},
    {"mnFI05", tag(6), "Ouvrir (.ptg)", "Ctrl+P", F, Main, "FI05OuvrirPTG", "document-open"},
    {"mnFI06", tag(7), "Ouvrir (autres formats)", "Ctrl+O", F, None, "FI06OuvrirBMP",
     "image-x-generic"},
    {"mnFI07", tag(8), "Enregistrer (.ptg)", "Ctrl+E", F, Main, "FI07Enreg", "document-save"},
    {"mnFI08", tag(9), "Enregistrer sous... (.ptg)", "Ctrl+S", F, Main, "FI08EnregSs",
     "document-save-as"},
    {"mnFI09", tag(10), "Enregistrer (.bmp, .jpg, .gif)", "Ctrl+B", F, Main, "FI09EnregBMP",
     ":/icons/image-export.svg"},
    {"mnFI15", tag(681), "Préférences", "", F, Sec, "FI15Preferences", "preferences-system"},
    {"mnFI20", tag(11), "Imprimer", "", F, None, "FI20Impression", "document-print"},
    {"mnFI30", tag(12), "Quitter", "", F, None, "FI30Quitter", "application-exit"},
    // Undo and redo of the active drawing: Ctrl+Z and Ctrl+Y belong to
    // "Saisir un blason" and "Charger un écu". Alternatives are separated by
    // "; " (QKeySequence::listFromString).
    {"mnED13", tag(2302), "Annuler", "Alt+Backspace; Ctrl+Alt+Z", E, Main, "ED13Annuler",
     "edit-undo"},
    {"mnED14", tag(2303), "Rétablir", "Ctrl+Shift+Z", E, Main, "ED14Retablir", "edit-redo"},
    {"mnED01", tag(17), "Couper (interne)", "", E, Main, "ED01CouperINT", "edit-cut"},
    {"mnED02", tag(18), "Copier (interne)", "", E, Main, "ED02CopierINT", "edit-copy"},
    {"mnED03", tag(19), "Coller (interne)", "", E, Main, "ED03CollerINT", "edit-paste"},
    {"mnED04", tag(20), "Couper (externe)", "Ctrl+X", E, None, "ED04Couper", "edit-cut"},
    {"mnED05", tag(21), "Copier (externe)", "Ctrl+C", E, None, "ED05Copier", "edit-copy"},
    {"mnED06", tag(22), "Coller (externe)", "Ctrl+V", E, None, "ED06Coller", "edit-paste"},
    {"mnED07", tag(487), "Paramétrer la copie (armes)", "", E, None, "ED07ParamCopie", ""},
    {"mnED08", tag(23), "Copier (armes)", "Ctrl+Q", E, None, "ED08CopieArmes", ""},
    {"mnED10", tag(593), "Supprimer (G)", "", E, None, "ED10GroupSupp", ""},
    {"mnED11", tag(594), "Copier (G)", "", E, None, "ED11GroupCopie", ""},
    {"mnED12", tag(595), "Coller (G)", "", E, None, "ED12GroupColle", ""},
    {"mnAR12", tag(25), "Afficher l'armorial", "", A, Main, "AR12Afficher",
     ":/icons/armorial-show.svg"},
    {"mnAR13", tag(30), "Enregistrer l'armorial", "", A, Arm, "AR13Enregistrer", "document-save"},
    {"mnAR14", tag(31), "Trier par rang", "", A, Arm, "AR14TriRang", ":/icons/sort-rank.svg"},
    {"mnAR15", tag(27), "Trier par nom", "", A, Arm, "AR15TriNom", ":/icons/sort-name.svg"},
    {"mnAR16", tag(28), "Trier par blason", "", A, Arm, "AR16TriBlason", ":/icons/sort-blazon.svg"},
    {"mnAR17", tag(32), "Dessiner l'écu", "", A, Arm, "AR17DessinEcu", ":/icons/shield-new.svg"},
    {"mnAR18", tag(33), "Dessiner les armes", "", A, Arm, "AR18DessinArmes",
     ":/icons/arms-new.svg"},
    {"mnAR19", tag(96), "Revenir au dessin", "", A, Arm, "AR19Revenir", "go-previous"},
    {"mnAR20", tag(466), "Nouvel armorial", "", A, None, "AR20Nouveau", "document-new"},
    {"mnAR21", tag(480), "Ajouter", "", 0, Arm, "AR21Ajouter", "list-add"},
    {"mnAR22", tag(481), "Supprimer", "", 0, Arm, "AR22Supprimer", "list-remove"},
    {"mnAR23", tag(483), "Fermer l'armorial", "", A, Arm, "AR23FermerArm", "window-close"},
    {"mnAR24", tag(484), "Ajout : valider", "", 0, Add, "AR24ValidAjout", "emblem-default"},
    {"mnAR25", tag(653), "Ajout : annuler", "", 0, Add, "AR25AnnulerAjout", "process-stop"},
    {"mnEC01", tag(35), "Saisir un blason", "Ctrl+Z", X, Main, "EC01SaisirBlason",
     ":/icons/blazon.svg"},
    {"mnEC02", tag(36), "Charger un écu", "Ctrl+Y", X, Main, "EC02ChargerEcu",
     ":/icons/shield-load.svg"},
    {"mnEC03", tag(37), "Ajouter un champ plein", "", X, Sec, "EC03Champplein",
     ":/icons/field-plain.svg"},
    {"mnEC04", tag(38), "Ajouter une image transparente", "", X, Sec, "EC04Nouvelle",
     ":/icons/image-transparent.svg"},
    {"mnEC05", tag(39), "Fusionner toutes les images", "", X, None, "EC05Aplatir", ""},
    {"mnEC06", tag(40), "Fusionner les images visibles", "", X, None, "EC06FusionVis", ""},
    {"mnEC07", tag(41), "Recadrage des Armes", "", X, Main, "EC07RecArmes",
     ":/icons/arms-crop.svg"},
    {"mnEC08", tag(603), "Fusionner les images associées", "Ctrl+H", X, None, "EC08FusAssoc", ""},
    {"mnEC09", tag(624), "Alignements et espacements", "", X, Main, "TR06Dispositions",
     ":/icons/align.svg"},
    {"mnEC12", tag(769), "Ajouter une nouvelle image", "", X, None, "EC12Ajoutimage", ""},
    {"mnEC13", tag(3050), "Dessiner ce blason", "", X, None, "EC13DessinerBlason", ""},
    {"mnIM01", tag(46), "Importer une image externe", "", I, None, "IM01Insertion", "insert-image"},
    {"mnIM02", tag(397), "Importer une image externe / planche", "", I, Main, "IM02Importer",
     "insert-image"},
    {"mnIM03", tag(47), "Renommer l'image sélectionnée", "", I, None, "IM03ChangerNom", ""},
    {"mnIM04", tag(48), "Supprimer l'image sélectionnée", "", I, None, "IM04Supprimer",
     "edit-delete"},
    {"mnIM05", tag(49), "Mettre en avant-plan", "", I, None, "IM05PlanAvant", "go-up"},
    {"mnIM06", tag(50), "Mettre en arrière-plan", "", I, None, "IM06PlanArriere", "go-down"},
    {"mnIM07", tag(51), "Recadrage automatique d'une image", "", I, Sec, "IM07RecImage",
     ":/icons/image-autocrop.svg"},
    {"mnIM08", tag(765), "Recadrage paramétré d'une image", "", I, None, "IM08RecadParam", ""},
    {"mnIM09", tag(622), "Appliquer un format", "", I, Main, "OP50Formats", ":/icons/format.svg"},
    {"mnOP01", tag(56), "Dessiner", "Ctrl+D", O, Main, "OP01Dessiner", ":/icons/draw.svg"},
    {"mnOP02", tag(57), "Colorer l'image", "Ctrl+M", O, Main, "OP02Colorer", ":/icons/colour.svg"},
    {"mnOP03", tag(58), "Création semés et autres", "Ctrl+R", O, Main, "OP03CreerSemes",
     ":/icons/seme.svg"},
    {"mnIM40", tag(775), "Enregistrer l'image sélectionnée", "", I, None, "IM40Enregistrer", ""},
    {"mnOP04", tag(461), "KELDORAN", "", O, None, "OP04Keldoran", ":/icons/keldoran.svg"},
    {"mnOP07", tag(802), "Gestion des Palettes", "", O, Main, "mnOP07Execute",
     ":/icons/palettes.svg"},
    {"mnOP05", tag(479), "Filtres et Textures", "Ctrl+I", O, Main, "OP05Filtres",
     ":/icons/filters.svg"},
    {"mnOP06", tag(792), "Modèles de filtres et textures", "", O, Main, "OP06Modeles",
     ":/icons/filter-models.svg"},
    {"mnOP10", tag(637), "Calculatrice", "", O, None, "OP10Calculette", "accessories-calculator"},
    {"mnOP12", tag(751), "Activer/Désactiver les filtres 3D", "", O, None, "OP12AffMsqFText", ""},
    {"mnOP13", tag(752), "Activer/Désactiver le filtre général", "", O, None, "OP13AffMsqFILT", ""},
    {"mnMA01", tag(571), "Macro: appliquer des Filtres", "", O, None, "MA01FiltresFen", ""},
    {"mnMA03", tag(589), "Macro: nettoyer les fichiers PTG", "", O, None, "MA03NettPtgFen", ""},
    {"mnMA05", tag(608), "Macro: extraire les images (bmp, jpg, gif)", "", O, None,
     "MA05ExtractFen", ""},
    {"mnMA07", tag(609), "Macro: changer de forme d'écu", "", O, None, "MA07EcuFen", ""},
    {"mnLI01", tag(63), "Liste des Ecus", "Ctrl+F1", L, None, "LI01ListeECUS",
     ":/icons/list-shields.svg"},
    {"mnLI02", tag(64), "Liste des Positions", "", L, None, "LI02ListePOSI",
     ":/icons/list-positions.svg"},
    {"mnLI03", tag(65), "Liste des Partitions", "Ctrl+F2", L, None, "LI03Partitions",
     ":/icons/list-partitions.svg"},
    {"mnLI04", tag(66), "Liste des Pièces", "Ctrl+F3", L, None, "LI04Pieces",
     ":/icons/list-ordinaries.svg"},
    {"mnLI05", tag(67), "Liste des Bordures", "Ctrl+F4", L, None, "LI05Bordures",
     ":/icons/list-bordures.svg"},
    {"mnLI06", tag(68), "Liste des Meubles", "Ctrl+F5", L, None, "LI06Meubles",
     ":/icons/list-charges.svg"},
    {"mnLI07", tag(69), "Liste des Ornements", "Ctrl+F6", L, None, "LI07Ornements",
     ":/icons/list-ornaments.svg"},
    {"mnLI08", tag(650), "Liste des Meubles 2", "", L, None, "LI08Meubles",
     ":/icons/list-charges-2.svg"},
    {"mnTR01", tag(75), "Pivoter 90° sens inverse", "Shift+F4", T, Sec, "TRxxTraiter",
     "object-rotate-left"},
    {"mnTR02", tag(76), "Pivoter 90° sens horaire", "Shift+F5", T, Sec, "TRxxTraiter",
     "object-rotate-right"},
    {"mnTR03", tag(77), "Retourner / axe Horiz.", "Shift+F6", T, Sec, "TRxxTraiter",
     "object-flip-vertical"},
    {"mnTR04", tag(78), "Retourner / axe Vert.", "Shift+F7", T, Sec, "TRxxTraiter",
     "object-flip-horizontal"},
    {"mnTR05", tag(79), "Transformation paramétrée", "Ctrl+T", T, Sec, "TR05TransfParam",
     ":/icons/transform.svg"},
    {"mnTR07", tag(753), "Autoriser/Interdire le redimensionnement à l'écran", "", T, None,
     "TR07AutoInterAGR", ""},
    {"mnTR08", tag(754), "Autoriser/Interdire la rotation à l'écran", "", T, None,
     "TR08AutoInterROT", ""},
    {"mnBB01", tag(70), "Accès aux Bibliothèques", "Ctrl+F7", B, None, "BB01BiblioPers",
     ":/icons/libraries.svg"},
    {"mnBB02", tag(387), "Actualiser biblio. personnelle", "", B, None, "BB02ActualiserBP", ""},
    {"mnBB03", tag(402), "Ajouter une bibliothèque", "Ctrl+F9", B, None, "BB03Ajouter", ""},
    {"mnBB04", tag(403), "Supprimer une bibliothèque", "", B, None, "BB04Supprimer", ""},
    {"mnBB05", tag(404), "Renommer une bibliothèque", "", B, None, "BB05Renommer", ""},
    {"mnBB06", tag(405), "Actualiser une bibliothèque", "", B, None, "BB06Actualiser", ""},
    {"mnBB07", tag(495), "Création de l'index", "", B, None, "BB07CreerIndex", ""},
    {"mnAF01", tag(84), "Afficher la liste des images", "Ctrl+G", V, Main, "AF01Images",
     ":/icons/images-list.svg"},
    {"mnAF02", tag(85), "Afficher les options", "Ctrl+N", V, Main, "AF02Options",
     ":/icons/options.svg"},
    {"mnAF03", tag(86), "Affichage des miniatures", "Ctrl+K", V, Main, "AF03Miniatures",
     ":/icons/miniatures.svg"},
    {"mnAF10", tag(87), "Barre d'outils principale", "", V, None, "AF10BarrPrinc", ""},
    {"mnAF11", tag(88), "Barre d'outils annexe", "", V, None, "AF11BarrSecon", ""},
    {"mnAF20", tag(460), "Langage", "", V, None, "AF20Langage", "preferences-desktop-locale"},
    {"mnAF21", tag(600), "Positions par défaut des fenêtres", "Ctrl+W", V, None, "AF21PositionFens",
     ""},
    {"mnAF23", tag(750), "Afficher/Masquer la grille", "", 0, None, "AF23Grille", ""},
    {"hnAF30", tag(635), "", "", 0, None, "AF30RepAfficher", ""},
    {"mnAF31", tag(635), "Afficher / Masquer les repères", "", V, None, "AF31RepBascule", ""},
    {"hnAF32", tag(629), "", "", 0, None, "AF32RepSupprimer", ""},
    {"mnAF32", tag(629), "Supprimer les repères", "", V, None, "AF32RepSupprimer", ""},
    {"mnAF33", tag(639), "Magnétisme des repères", "", V, None, "AF33RepMagnetisme", ""},
    {"mnAF24", tag(750), "Afficher/Masquer la grille", "", V, None, "AF24MQGrille", ""},
    {"cnAP01", tag(93), "Afficher les aperçus", "", P, None, "AP01Afficher", ""},
    {"hnAP01st", tag(93), "", "", 0, None, "AP01Afficher", ""},
    {"cnAP02", tag(94), "Créer les aperçus", "", P, None, "AP02Creer", ""},
    {"hnAP02st", tag(94), "", "", 0, Brw, "AP02Creer", "document-new"},
    {"cnAP03", tag(95), "Copier les aperçus", "", P, None, "AP03Copier", ""},
    {"hnAP03st", tag(95), "", "", 0, Brw, "AP03Copier", "edit-copy"},
    {"cnAP04", tag(96), "Revenir au dessin", "", P, None, "AP04Revenir", ""},
    {"hnAP04st", tag(96), "", "", 0, Brw, "AP04Revenir", "go-previous"},
    {"mnAD01", tag(101), "Rubriques de l'aide", "F1", H, None, "AD01Rubriques", "help-contents"},
    {"mnAD02", tag(102), "Dictionnaire MERVALKO", "F2", H, None, "AD02Glossaire",
     "accessories-dictionary"},
    {"mnAD03", tag(103), "A Propos", "F4", H, None, "AD03Apropos", "help-about"},
    {"mnAD04", tag(649), "Registres de d'Ouvrac", "", H, None, "AD04douvrac", ""},
    {"mnAD05", tag(766), "Exercices", "", H, None, "AD05Exercices", ""},
    {"mnAD06", tag(767), "Comment faire ...", "", H, None, "AD06CommentF", ""},
    {"hnDO01", tag(436), "", "", 0, Brw, "DO01Creer", ":/icons/miniatures.svg"},
    {"hnDO02", tag(437), "", "", 0, Brw, "DO02Supprimer", "edit-delete"},
    {"hnDO03", tag(438), "", "", 0, Brw, "DO03Actualiser", "view-refresh"},
    {"cOPGR", tag(107), "grille", "", 0, None, "AF23Grille", ""},
    {"cOPEC", tag(108), "Nombre de lignes", "", 0, None, "OPECEcartgrille", ""},
    {"cOPFI", tag(109), "Appliquer le filtre", "", 0, None, "OPFIFiltre", ""},
    {"cOPFN", tag(110), "Numéro de filtre", "", 0, None, "OPFNFiltrenumero", ""},
    {"cbSUPP", tag(459), "Supprimer l'image", "", 0, Thumb, "APESuppImage", "edit-delete"},
    {"cOP3D", tag(432), "filtres 3D", "", 0, None, "cOP3DExecute", ""},
    {"mnFI10", tag(790), "Enregistrer une copie (.ptg)", "", F, None, "FI10CopiePTG", ""},
    {"mnTC01", tag(833), "Accès aux VTG", "", C, Sec, "TC01_NewExist", ":/icons/curves-vtg.svg"},
    {"mnTC02", tag(834), "Création / image sélectionnée", "", C, Sec, "TC02_ImgSelect",
     ":/icons/curves-selected.svg"},
    {"mnTC03", tag(838), "Création / images visibles", "", C, Sec, "TC03_ImgVisib",
     ":/icons/curves-visible.svg"},
    {"mnTC04", tag(835), "Création / images associées", "", C, Sec, "TC04_ImgAssoc",
     ":/icons/curves-associated.svg"},
    {"mnTC05", tag(836), "Création / armes ou écu", "", C, Sec, "TC05_Dessin",
     ":/icons/curves-drawing.svg"},
    // The buttons of the alignment and spacing window: the tag is the command
    // code that DISAlignEspac reads (1..6 alignments, 11..16 spacings).
    {"hnDABS", 1, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDACV", 2, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDABI", 3, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDABG", 4, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDACH", 5, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDABD", 6, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDEBS", 11, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDECV", 12, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDEBI", 13, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDEBG", 14, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDECH", 15, "", "", 0, None, "DISAlignEspac", ""},
    {"hnDEBD", 16, "", "", 0, None, "DISAlignEspac", ""},
    // The standard commands of the "Fenêtre" menu over the drawing windows.
    {"xWindowCascade", -1, "&Cascade", "", W, None, "WindowCascade", ""},
    {"xWindowTileHorizontal", -1, "Mosaïque &horizontale", "", W, None, "WindowTileHorizontal", ""},
    {"xWindowTileVertical", -1, "Mosaïque &verticale", "", W, None, "WindowTileVertical", ""},
    {"xWindowMinimizeAll", -1, "&Tout réduire", "", W, None, "WindowMinimizeAll", ""},
    {"xWindowArrange", -1, "Tout ré&organiser", "", W, None, "WindowArrange", ""},
};

// The Fichier menu. Each string is either an action name looked up in kActions, or "-" or
// "@recent". The order here, not table order, decides the menu: mnFI10 sits near the end of
// kActions but appears here between mnFI08 and mnFI09's group.
constexpr const char* kFichier[] = {"mnFI01", "mnFI02", "mnFI03", "mnFI04", "@recent",
                                    "-",      "mnFI05", "mnFI06", "-",      "mnFI07",
                                    "mnFI08", "mnFI10", "-",      "mnFI09", "-",
                                    "mnFI15", "mnFI20", "-",      "mnFI30"};
// The Edition menu opens with undo and redo (mnED13, mnED14), whose shortcuts avoid Ctrl+Z and
// Ctrl+Y. The arms-copy settings (mnED07) come after the group commands, before mnED08.
constexpr const char* kEdition[] = {"mnED13", "mnED14", "-",      "mnED01", "mnED02", "mnED03",
                                    "-",      "mnED04", "mnED05", "mnED06", "-",      "mnED10",
                                    "mnED11", "mnED12", "-",      "mnED07", "mnED08"};
// The Armorial menu reuses mnFI01 from the Fichier menu; one QAction can appear in both because
// items are looked up by name.
constexpr const char* kArmorial[] = {"mnFI01", "mnAR12", "mnAR13", "mnAR20", "mnAR23",
                                     "-",      "mnAR14", "mnAR15", "mnAR16", "-",
                                     "mnAR17", "mnAR18", "mnAR19"};
// The Armes/Ecu menu places mnEC13 between mnEC01 and mnEC02, out of table order. mnEC09 here is
// bound through the handler name TR06Dispositions, not an EC name.
constexpr const char* kArmesEcu[] = {"mnEC01", "mnEC13", "mnEC02", "-",      "mnEC03",
                                     "mnEC04", "mnEC12", "-",      "mnEC05", "mnEC06",
                                     "mnEC08", "-",      "mnEC09", "-",      "mnEC07"};
// The Image menu; mnIM40 is listed third, though it lies among the OP rows of kActions, and mnIM09
// uses the handler OP50Formats.
constexpr const char* kImage[] = {"mnIM01", "mnIM02", "mnIM40", "-",      "mnIM03", "mnIM04",
                                  "-",      "mnIM05", "mnIM06", "mnIM07", "mnIM08", "mnIM09"};
// The Courbes menu, with no separators; its five actions also sit on the secondary toolbar.
constexpr const char* kCourbes[] = {"mnTC01", "mnTC02", "mnTC03", "mnTC04", "mnTC05"};
// The Opérations menu; the macro commands mnMA01..mnMA07 form their own group between separators.
constexpr const char* kOperations[] = {"mnOP01", "mnOP02", "mnOP03", "mnOP07", "-",      "mnOP05",
                                       "mnOP06", "mnOP12", "mnOP13", "-",      "mnMA01", "mnMA03",
                                       "mnMA05", "mnMA07", "-",      "mnOP04", "mnOP10"};
// The Listes menu; mnLI08 is set apart by a separator after the other seven lists.
constexpr const char* kListes[] = {"mnLI01", "mnLI02", "mnLI03", "mnLI04", "mnLI05",
                                   "mnLI06", "mnLI07", "-",      "mnLI08"};
// The Transformation menu; its first four items share one handler name, so they differ only by
// action name and tag.
constexpr const char* kTransformation[] = {"mnTR01", "mnTR02", "mnTR03", "mnTR04", "-",
                                           "mnTR05", "-",      "mnTR07", "mnTR08"};
// The Bibliothèques menu; "~" before mnBB07 is the hidden separator described in MenuEntry, unlike
// the visible "-".
constexpr const char* kBibliotheques[] = {"mnBB01", "mnBB02", "-", "mnBB03", "mnBB04",
                                          "mnBB05", "mnBB06", "~", "mnBB07"};
// The Affichage menu lists mnAF24 for the grid, not mnAF23. mnAF23 has no menu bit and no bar, and
// its handler AF23Grille is also shared by cOPGR.
constexpr const char* kAffichage[] = {"mnAF01", "mnAF02", "mnAF03", "-",      "mnAF31",
                                      "mnAF32", "mnAF33", "-",      "mnAF24", "mnAF10",
                                      "mnAF11", "mnAF21", "mnAF20"};
// The Aperçus menu takes the caption-carrying "cn" rows; their "hn…st" twins in kActions share tag
// and handler and carry the browser buttons instead.
constexpr const char* kApercus[] = {"cnAP01", "cnAP02", "cnAP03", "cnAP04"};
// The Fenêtre menu, made only of the "x" window commands, whose tag is -1.
constexpr const char* kFenetre[] = {"xWindowCascade", "xWindowTileHorizontal",
                                    "xWindowTileVertical", "xWindowMinimizeAll", "xWindowArrange"};
// The Aide menu, ordered so that Exercices and Comment faire follow Rubriques, unlike their table
// order.
constexpr const char* kAide[] = {"mnAD01", "mnAD05", "mnAD06", "-", "mnAD02", "mnAD04", "mnAD03"};

// The top-level menus in menu-bar order; each pairs its MenuBit alias with the item array of the
// same menu, and each span takes its length from that array.
const MenuEntry kMenus[] = {
    {"dmFichier", tag(13), "&Fichier", F, kFichier},
    {"dmEdition", tag(16), "&Edition", E, kEdition},
    {"dmArmorial", tag(26), "Armorial", A, kArmorial},
    {"dmArmesEcu", tag(34), "Armes/Ecu", X, kArmesEcu},
    {"dmImage", tag(45), "Image", I, kImage},
    {"dmCourbes", tag(837), "Courbes et Textes", C, kCourbes},
    {"dmOperations", tag(55), "Opérations", O, kOperations},
    {"dmListes", tag(62), "&Listes", L, kListes},
    {"dmTransformation", tag(74), "&Transformation", T, kTransformation},
    {"dmBibliotheques", tag(400), "Bibliothèques", B, kBibliotheques},
    {"dmAffichage", tag(83), "Affichage", V, kAffichage},
    {"dmApercus", tag(92), "Aperçus", P, kApercus},
    // Not translated: its name does not begin with "d".
    {"mFenetre", -1, "Fe&nêtre", W, kFenetre},
    {"dmAide", tag(100), "&Aide", H, kAide},
};

// The main toolbar. Every kActions row whose bar is Main appears here exactly once, but in layout
// order, so it differs from namesOfBar(Main): mnFI04 comes after mnFI09 here, while in the table
// it comes before mnFI05.
constexpr const char* kMainToolbar[] = {
    "mnFI01", "mnFI02", "mnFI03", "|",      "mnFI05",   "mnFI07", "mnFI08", "mnFI09", "mnFI04",
    "mnED13", "mnED14", "|",      "mnED01", "mnED02",   "mnED03", "|",      "mnAR12", "mnEC02",
    "mnIM02", "mnEC07", "|",      "mnOP01", "@palette", "mnOP02", "mnOP03", "mnOP05", "mnOP06",
    "mnOP07", "mnIM09", "mnEC09", "|",      "mnEC01",   "mnAF01", "mnAF02", "mnAF03"};
// The secondary toolbar holds exactly the rows marked Sec, again in its own order; for example,
// mnTR04 precedes mnTR03.
constexpr const char* kSecondaryToolbar[] = {"mnFI15", "mnTC01", "mnTC02", "mnTC03", "mnTC04",
                                             "mnTC05", "|",      "mnEC03", "mnEC04", "mnIM07",
                                             "mnTR01", "mnTR02", "mnTR04", "mnTR03", "mnTR05"};

} // namespace

// Spans the whole table, including window commands, caption-less "h" twins and the disposition
// buttons; callers filter by name prefix or with tagIsMessage.
std::span<const ActionEntry> ActionTable::actions()
{
    return kActions;
}

// Exact, case-sensitive comparison against each row's Latin-1 name in table order. Returns the
// first match, or nullptr for an unknown or empty name. The pointer refers into the static array
// and stays valid for the whole program.
const ActionEntry* ActionTable::find(const QString& name)
{
    for (const ActionEntry& a : kActions)
        if (name == QLatin1String(a.name)) return &a;
    return nullptr;
}

// Spans kMenus, whose item spans point into the static arrays above.
std::span<const MenuEntry> ActionTable::menus()
{
    return kMenus;
}
// Spans the main toolbar layout, including its "|" and "@palette" markers, which the caller must
// handle before looking names up.
std::span<const char* const> ActionTable::mainToolbar()
{
    return kMainToolbar;
}
// Spans the secondary toolbar layout; it contains only action names and "|".
std::span<const char* const> ActionTable::secondaryToolbar()
{
    return kSecondaryToolbar;
}

// Builds a new list on each call by scanning every row. For example, Brw yields hnAP02st,
// hnAP03st, hnAP04st, hnDO01, hnDO02, hnDO03, in that order. Passing None returns every row
// without a button, window commands included.
QStringList ActionTable::namesOfBar(ActionBar bar)
{
    QStringList names;
    for (const ActionEntry& a : kActions)
        if (a.bar == bar) names << QLatin1String(a.name);
    return names;
}

// Window commands are recognised by their leading 'x', and any negative tag is rejected as well.
// The disposition buttons are told apart by their shared handler name rather than by their name
// prefix. So hnDABS (tag 1) gives false, while mnFI01 gives true.
bool ActionTable::tagIsMessage(const ActionEntry& entry)
{
    if (isWindowCommand(entry) || entry.tag < 0) return false;
    return QLatin1String(entry.handler) != QLatin1String("DISAlignEspac");
}

// Returns a fresh list each call. Every name in it is the handler field of at least one kActions
// row; handlers not listed here are left for other subsystems to bind.
QStringList ActionTable::shellHandlers()
{
    return {"FI15Preferences", "FI30Quitter",          "AF10BarrPrinc",      "AF11BarrSecon",
            "AF20Langage",     "AF21PositionFens",     "AD01Rubriques",      "AD02Glossaire",
            "AD05Exercices",   "AD06CommentF",         "AD03Apropos",        "OP04Keldoran",
            "OP10Calculette",  "AF01Images",           "AF02Options",        "AF03Miniatures",
            "WindowCascade",   "WindowTileHorizontal", "WindowTileVertical", "WindowMinimizeAll",
            "WindowArrange",   "LI01ListeECUS",        "LI02ListePOSI",      "LI03Partitions",
            "LI04Pieces",      "LI05Bordures",         "LI06Meubles",        "LI07Ornements",
            "LI08Meubles"};
}

} // namespace qiro

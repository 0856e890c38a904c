#pragma once
// The documented name of every window beside the class that implements it.
//
// The documented form class ("TFD") names the window in the user's
// documentation; its form name ("FD") is the window's object name, which the
// language rules use to find the window's translated controls. Classes carry
// descriptive names; this table is the one place that joins the three.

#include <array>
#include <string_view>

namespace qiro {

struct WindowName {
    std::string_view documented; // the documented form class
    std::string_view objectName; // the form name, set as the window's object name
    std::string_view className;  // the class in this source tree
};

inline constexpr auto kWindowNames = std::to_array<WindowName>({
    {"TFP", "FP", "MainWindow"},
    {"TFD", "FD", "DrawingWindow"},
    {"TFMG", "FMG", "ImagesListWindow"},
    {"TFELMlst", "fn<k>", "ImagesListRow"},
    {"TFOP", "FOP", "OptionsWindow"},
    {"TXNim", "XNim", "RenameImageDialog"},
    {"TXNew", "XNew", "NewDrawingDialog"},
    {"TFNewPT", "FNewPT", "NewImageDialog"},
    {"TFPED", "FPED", "ArmsCopySizeDialog"},
    {"TFTRANSP", "FTRANSP", "TransformDialog"},
    {"TFRECD", "FRECD", "CropDialog"},
    {"TFREC", "FREC", "WorkZoneWindow"},
    {"TFDIS", "FDIS", "DispositionsWindow"},
    {"TFOM", "FOM", "FormatsWindow"},
    {"TFPREF", "FPREF", "PreferencesWindow"},
    {"TFSave", "FSave", "SaveAsWindow"},
    {"TFATTE", "FATTE", "InstallationWindow"},
    {"TFCHG", "FCHG", "LoadingWindow"},
    {"TFNAPR", "FNAPR", "AboutWindow"},
    {"TFMIN", "FMIN", "MiniaturesWindow"},
    {"TFGB", "FGB", "LibraryManagementWindow"},
    {"TFOVBP", "FOVBP", "PersonalLibraryWindow"},
    {"TFSaveR", "FSaveR", "WorkingFolderChooser"},
    {"TFAP", "FAP", "PreviewCopyWindow"},
    {"TFXT", "FXT", "DescriptiveTextWindow"},
    {"TFLAN", "FLAN", "LanguageWindow"}, // common/ui: shared with the retoucher
    {"TFIMEN", "FIMEN", "ExportWindow"},
    {"TFMACROS", "FMACROS", "MacrosWindow"},
    {"TFFILAR2", "FFILAR2", "FiltersWindow"},
    {"TFChamp", "LAfcha<k>, LEfcha<k>, COfcha<k>", "FilterTile"},
    {"TFTexture", "TEftxt<k>", "FilterTile"},
    {"TFILMOD", "FILMOD", "ModelsWindow"},
    {"TFILGES", "FILGES", "ModelManagementWindow"},
    {"TFElemMF", "uf<k>", "ModelTile"},
    {"TFElemGF", "uf<k>", "ModelTile"},
    {"TFCOLOR", "FCOLOR", "ColouringWindow"},
    {"TCMFRvbV", "CMFRvbV", "RgbPickerFrame"}, // common/ui: shared with the retoucher
    {"TFPALETT", "FPALETT", "PaletteWindow"},
    {"TFOVA", "FOVA", "ArmorialChoiceWindow"},
    {"TXNarm", "XNarm", "ArmorialNameDialog"},
    {"TFPV", "FPV", "CurvesWindow"},
    {"TFPRF", "FPRF", "CurvesPreferencesWindow"},
    {"TFISOV", "FISOV", "PictureSaveWindow"},
});

} // namespace qiro

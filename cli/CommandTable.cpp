/*
 * Defines every qiro-cli verb in one table (name, synopsis, help text, handler, options) and
 * derives help, argument parsing and dispatch from it. run picks a verb, trying a two-word name
 * before a one-word one, answers help requests, then passes the remaining arguments to parse.
 * parse checks each option against the verb's own options and the positional count against an
 * arity read from the synopsis words, then calls the verb's handler. A UsageError thrown by
 * parsing or by a handler becomes a one-line usage message through Console. Arguments::integer and
 * integerAt supply range-checked numbers to the handlers.
 */
#include "CommandTable.h"

#include "Verbs.h"

#include <algorithm>

namespace qiro::cli {

namespace {

// Shared by most verbs that read the program folder; verbs needing a different help text spell
// their own --program-folder row instead.
const Option kProgramFolder = {"--program-folder", "DIR",
                               "The program folder holding the installed catalogue (default: the "
                               "working folder when it holds the program's data, else the user's "
                               "data folder)."};
// Only the text of the option lives here; the range 1 to 8 is enforced by the handlers that read
// it.
const Option kLanguage = {"--language", "N", "Language of the names, 1 to 8 (default 2, English)."};
// Shared by entries, insert and sheet, together with kBlurred, kProgramFolder and kLanguage.
const Option kSize = {"--size", "N", "Charge size, 1 (largest) to 4 (default 2)."};
// The picture options of the trace verbs.
const Option kWhat = {"--what", "W", "traces (default) or texts."};
// The three picture options below are shared by vtg-render and vtg-insert; vtg-print builds its
// own --what row because its default differs.
const Option kPictureWidth = {"--width", "W", "Width of the picture (with --height)."};
const Option kPictureHeight = {"--height", "H", "Height of the picture (with --width)."};
// Like every row, this one only gives the option's name, value placeholder and help text; the
// bounds are checked in the handler.
const Option kPercent = {"--percent", "P", "Size in percent of the drawn picture, 1 to 1000."};
// A null value placeholder makes the option a flag: parse stores it with an empty value and
// rejects "--blurred=…".
const Option kBlurred = {"--blurred", nullptr,
                         "Second charge set: the blurred-outline twin in sizes 1 and 2."};

// The options of the retoucher's verbs.
const Option kMask = {
    "--mask", "M",
    "A mask picture of the same size: only its white pixels change (all when it has none)."};
// Shared by "retouch cut" and "retouch cut-folder". The fourth field of an Option marks it
// repeatable, so --vline, --hline and --rect may each appear more than once; parse rejects a
// second --grid.
const std::vector<Option> kCutOptions = {
    {"--grid", "C,L", "The automatic grid: C columns and L rows (1 to 25)."},
    {"--vline", "P", "A vertical line guide whose left is P (may be given more than once).", true},
    {"--hline", "P", "A horizontal line guide whose top is P (may be given more than once).", true},
    {"--rect", "L,T,W,H",
     "A rectangle guide; the last one given is piece 1 (may be given more than once).", true},
    {"--digits", "D", "The numbering width, 2 to 6 (default 2)."},
    {"--out", "DIR", "Where the pieces go (default: the \"decoupe\" folder beside the picture)."},
    {"--dry-run", nullptr, "Print the pieces without writing them."}};

// The page options of the print verbs.
const Option kPaper = {"--paper", "P", "The paper: A4 (default), A3 or Letter."};
// A flag; the print verbs and vtg-print share this and the millimetre and ppi rows below.
const Option kLandscape = {"--landscape", nullptr, "Lay the paper in landscape."};
// --width-mm and --height-mm are separate options; this table does not make them exclusive.
const Option kWidthMm = {"--width-mm", "W",
                         "Print the picture W millimetres wide (the height follows its "
                         "proportions)."};
const Option kHeightMm = {"--height-mm", "H",
                          "Print the picture H millimetres high (the width follows its "
                          "proportions)."};
// Like the other page options, only its text is defined here; the print handlers interpret N.
const Option kPpi = {"--ppi", "N", "Print the picture at N of its pixels per inch."};

// One row a verb. Synopsis and help are the texts "--help" shows; the help
// is wrapped when printed.
const std::vector<Verb>& table()
{
    // Built once on the first call, as a function-local static, and kept for the program's life,
    // so the spans and pointers handed out stay valid. Row order is the order of the general help
    // and of actionsOf, and find returns the first matching name. Each synopsis also fixes how
    // many positionals parse accepts: "IN.ptg OUT.png [SIZE]" takes 2 or 3, "[FOLDER...]" any
    // number, "" none, and "IN.vtg OUT.vtg OP..." at least 3. A fifth Option field, as in the
    // "false, 2" of vtg-transform, makes parse take that many following words as one value.
    static const std::vector<Verb> rows = {
        {"render",
         "IN.ptg OUT",
         "Write the full preview of the drawing IN.ptg to the picture OUT; its extension gives "
         "the format: .bmp (24-bit), .png, .jpg or .jpeg, .gif. The filter results are "
         "recomputed from the drawing's filter settings and the filter sources of the program "
         "folder, as opening the drawing in the designer does. The picture is scaled by the "
         "rules of the export window and \"written W x H\" printed. A .png picture keeps "
         "an alpha channel, as the export window's PNG does: the white surround of the shield "
         "(the white of image 0 reached from the picture's edge without crossing its outline) "
         "is transparent and the outline's smooth edge partly so.",
         renderDrawing,
         {{"--quality", "N", "JPEG quality, 0 to 100 (default 75)."},
          {"--background", "R,G,B",
           "A .png picture laid on this opaque colour (0 to 255 each) instead of keeping its "
           "transparency."},
          {"--no-filters", nullptr, "Leave out the general filter and the filter results."},
          {"--scale", "P", "Scale to P percent: each side trunc(P x side / 100)."},
          {"--width", "W", "Output width W; the height is trunc(W x H / width) + 1."},
          {"--height", "H", "Output height H; the width is trunc(H x W / height) + 1."},
          kProgramFolder}},
        {"print",
         "IN.ptg OUT.pdf",
         "Write the page the designer's print window prints for the drawing IN.ptg as the "
         "one-page PDF file OUT.pdf: the full preview (filter results recomputed as for "
         "render) laid on the paper at a physical size, smoothly scaled and centred. By "
         "default the size is the largest that fits the page within margins of 15 mm, "
         "proportions kept; a size asked for that does not fit is reduced to fit. Prints "
         "\"page W x H mm, picture X Y W H mm\" (the picture's place from the sheet's top-left "
         "corner). The file is complete or not written.",
         printDrawing,
         {kPaper,
          kLandscape,
          kWidthMm,
          kHeightMm,
          kPpi,
          {"--no-filters", nullptr, "Leave out the general filter and the filter results."},
          kProgramFolder}},
        {"macro",
         "RUN DIR [DEST]",
         "Run a macro of the macros window over every drawing (.ptg) of the folder DIR: "
         "\"previews\" makes each thumbnail again from the full preview; \"clean\" removes "
         "the hidden images; \"extract\" writes each full preview as DEST/NAMEap.bmp (.jpg, "
         ".gif); \"shape\" replaces image 0 of each 840 x 1080 drawing by --shape; "
         "\"filters\" gives each 840 x 1080 drawing the filter settings of --settings. Prints "
         "one line per drawing, \"(i/n) FILE: processed\", \"skipped (H x W)\" or \"failed: "
         "TEXT\", then \"processed P, skipped S, failed F\"; a failed drawing does not stop "
         "the run but makes the exit code 1.",
         runMacro,
         {{"--format", "F", "extract: bmp (default), jpg or gif."},
          {"--quality", "Q", "extract: JPEG quality, 1 to 100 (default 75)."},
          {"--percent", "P", "extract: scale each preview to P percent (default 100)."},
          {"--shape", "SHAPE.bmp",
           "shape: the new shield shape (drawn at the top-left corner of "
           "an 840 x 1080 white bitmap)."},
          {"--name", "NAME", "shape: the name image 0 takes."},
          {"--settings", "FILE.fil",
           "filters: the filter settings, one filter a line as in a "
           "drawing's .fil member."},
          kProgramFolder}},
        {"retouch info", "IN",
         "Print the size (\"size W x H\") and the format (\"format NAME\", from the content) "
         "of the picture IN, as the retoucher opens it.",
         describePicture},
        {"retouch fill",
         "IN OUT",
         "Fill the region of the pixel --at X,Y of the picture IN with --colour, as the "
         "retoucher's paint pot does, and write the result to OUT (its format from its "
         "extension; JPEG at quality 100). The region holds the pixels whose red, green and "
         "blue each lie within --tolerance of the clicked pixel's, grown through left, up, "
         "right and down neighbours, or anywhere in the picture with --whole. With --mask, "
         "only the region's pixels that are selected are painted; a mask without any white "
         "pixel is no selection, and the whole region is painted.",
         retouchFill,
         {{"--at", "X,Y", "The clicked pixel: column X, row Y."},
          {"--colour", "R,G,B", "The paint colour, each channel 0 to 255."},
          {"--tolerance", "T", "0 (the exact colour, default) to 255."},
          {"--whole", nullptr, "Take matching pixels anywhere in the picture."},
          {"--mask", "M",
           "The selection: a picture of IN's size whose white pixels are "
           "selected."}}},
        {"retouch wand",
         "IN OUTMASK",
         "Select the region of the pixel --at X,Y of the picture IN, as the retoucher's magic "
         "wand does (the same region as retouch fill), write it to OUTMASK as a picture of "
         "IN's size, white where selected and black elsewhere (use a lossless format such as "
         ".bmp or .png), and print \"selected COUNT X0 Y0 X1 Y1\": the number of selected "
         "pixels and the first and last column and row holding them.",
         retouchWand,
         {{"--at", "X,Y", "The clicked pixel: column X, row Y."},
          {"--tolerance", "T", "0 (the exact colour, default) to 255."},
          {"--whole", nullptr, "Take matching pixels anywhere in the picture."}}},
        {"retouch negative",
         "IN OUT",
         "Write the negative of the picture IN (every channel c becomes 255 - c) to OUT, as the "
         "retoucher's \"Négatif\" does; OUT's extension gives the format. Prints \"written W x "
         "H\".",
         retouchNegative,
         {kMask}},
        {"retouch grey",
         "IN OUT",
         "Write the picture IN in grey to OUT, as \"Griser l'image\" does: Y = (130 R + 220 G + 70 "
         "B) "
         "div 420, each channel round(sqrt(Y / 255) x 255).",
         retouchGrey,
         {kMask}},
        {"retouch brightness",
         "V IN OUT",
         "Add V (-200 to 200) to every channel of the picture IN, clamped to 0 to 255, and write "
         "OUT.",
         retouchBrightness,
         {kMask}},
        {"retouch contrast",
         "V IN OUT",
         "Move every channel of the pixels of IN whose mean is 160 or more by V (-200 to 200), of "
         "the "
         "others by -V, clamped to 0 to 255, and write OUT.",
         retouchContrast,
         {kMask}},
        {"retouch contours",
         "IN OUT",
         "Run the contour pass of \"Contours\" over IN and write OUT: an inner pixel takes the "
         "background colour where its neighbours have contour colours (the enabled entries of the "
         "colour table: 0 (255,0,0), 1 (255,255,128), 2 (0,0,255), 3 (0,255,0), 4 (255,0,255), "
         "5 (0,255,255), 6 (0,0,0), 7 (192,192,192), 8 (255,255,255), 9 the other colour).",
         retouchContours,
         {{"--entries", "LIST",
           "The enabled entries, numbers 0 to 9 separated by commas (default 0)."},
          {"--other", "R,G,B", "The colour of entry 9 (default 255,255,255)."},
          {"--background", "R,G,B", "The colour the contours take (default 255,255,255)."},
          kMask}},
        {"retouch dilate", "N MASK OUT",
         "Widen the selection of the mask picture MASK (its white pixels) by N + 1 pixels in every "
         "direction (N from 0 to 50), as \"Dilater\" does, and write the mask to OUT (24-bit BMP). "
         "Prints \"selected COUNT X0 Y0 X1 Y1\": the selected pixels and their box, X1 Y1 the last "
         "column and row (-1 when nothing is left).",
         retouchDilate},
        {"retouch contract", "N MASK OUT",
         "Narrow the selection of MASK by N + 1 pixels, also away from the picture's edges, as "
         "\"Contracter\" does; prints \"selected COUNT X0 Y0 X1 Y1\".",
         retouchContract},
        {"retouch fringe", "N MASK OUT",
         "Select the band across the edge of the selection of MASK, as \"Frange\" does: with f = N "
         "div 2, "
         "what f + 1 dilation steps select and N - f + 1 contraction steps do not; prints "
         "\"selected COUNT X0 Y0 X1 Y1\".",
         retouchFringe},
        {"retouch cut", "IN",
         "Cut the picture IN into pieces as the cutting window does and write each piece as a "
         "24-bit "
         "BMP named after IN (its name up to the last dot, \"_\", the number, \".bmp\"). Guide "
         "positions are panel pixels of the window (980 x 710, the picture fitted into it). Prints "
         "\"fit LEFT TOP W H\", then \"piece N PATH W H SX SY\" for each piece. Without guides the "
         "whole picture is one piece.",
         retouchCut, kCutOptions},
        {"retouch cut-folder", "DIR",
         "Cut every picture of the folder DIR, in name order, with the same guides, as the cutting "
         "window's folder mode does; the pieces go to DIR/decoupe. Prints \"picture I/N FILE\" "
         "before "
         "the lines of each picture, \"skipped FILE: not a picture\" for each file that cannot be "
         "read, "
         "and at the end \"cut C, skipped S, failed F\".",
         retouchCutFolder, kCutOptions},
        {"retouch capture",
         "",
         "Save each picture FILE as a screen capture is saved: with --folder or --name, as "
         "FOLDER/NAME "
         "followed by the counter zero-padded to --digits and \".bmp\"; otherwise as "
         "images/capture.bmp "
         "of the program folder. Prints each path written, then \"next N\", the next counter.",
         retouchCapture,
         {{"--from", "FILE", "A picture taken as a capture (may be given more than once).", true},
          {"--folder", "D", "The folder of automatic saving."},
          {"--name", "S", "The name before the number."},
          {"--digits", "D", "The numbering width, 2 to 6 (default 4)."},
          {"--start", "N", "The first number (default 1)."},
          {"--program-folder", "DIR",
           "The retoucher's program folder (default: the working folder)."}}},
        {"info", "IN.ptg",
         "Print the canvas size, the kind and, for each image, its index, name, origin code, "
         "size, position, visibility, selection and association list, then the blazon, the "
         "general filter (\"general filter: N at P%\" or \"general filter: none\") and one "
         "\"filter: LINE\" per line of the filter settings. Only the description and the "
         "settings of the drawing are read.",
         describeDrawing},
        {"thumbnail", "IN.ptg OUT.png [SIZE]",
         "Write the drawing's stored thumbnail, scaled to fit SIZE x SIZE pixels (1 to 4096, "
         "default 128), as a PNG picture (the desktop's file managers call this).",
         writeThumbnail},
        {"elements",
         "",
         "Print the elements of the built-in catalogue that the program folder holds, one line "
         "each: MESSAGE<TAB>CODE<TAB>NAME<TAB>ENTRIES (the message number, the five-character "
         "code, the display name in the chosen language, the number of entries).",
         listElements,
         {{"--family", "X",
           "Only the family X: p partitions, z pieces, e bordures, m charges, a "
           "second charge set, o ornaments."},
          kProgramFolder,
          kLanguage}},
        {"entries",
         "CODE",
         "Print the display archive and the element archive of the element CODE (or of the "
         "shield shapes, \"ecus\", or the positions, \"positions\"), then one line per entry: "
         "ENTRY<TAB>HINT<TAB>W x H.",
         listEntries,
         {kSize, kBlurred, kProgramFolder, kLanguage}},
        {"insert",
         "IN.ptg OUT.ptg CODE ENTRY",
         "Insert entry ENTRY (its full name or the name it shows) of the element CODE into the "
         "drawing IN.ptg as picking it in the miniatures window does, and save the result as "
         "OUT.ptg. Shield shapes (CODE \"ecus\") replace image 0. Prints \"inserted: index I, "
         "name \"NAME\", size W x H, position X, Y\".",
         insertElement,
         {kSize, kBlurred, kProgramFolder, kLanguage}},
        {"sheet",
         "CODE|FAMILY OUT.png",
         "Draw a labelled contact sheet of the entries of the element CODE, of a whole family "
         "(p, z, e, m, a, o), of \"ecus\" or of \"positions\" as a PNG picture; a long sheet "
         "goes on in OUT-2.png, OUT-3.png... Prints \"sheet: FILE\" for each picture written.",
         writeSheet,
         {kSize, kBlurred, kProgramFolder, kLanguage}},
        {"miniatures",
         "create|update|list FOLDER",
         "Work on the miniature archive (.ptb) of the image folder FOLDER as the drawing "
         "browser's miniature commands do: \"create\" makes a new archive of every "
         "readable image file, \"update\" adds the miniatures of new images and drops those of "
         "images gone, \"list\" only reads it. Then prints one line per miniature: "
         "ENTRY<TAB>W x H.",
         miniatures,
         {{"--program-folder", "DIR",
           "The program folder whose language table gives the image-file masks (default: every "
           "picture format the program reads)."}}},
        {"colour",
         "IN.ptg OUT.ptg",
         "Colour image N of the drawing IN.ptg as the colouring window does: open it, click "
         "each point given by --at (image pixels, in order) with the chosen tool, then validate "
         "and save the result as OUT.ptg. Prints \"click X,Y: marked M\" for each click (M: "
         "the pixels the click chose, 0 when it did nothing). A hidden image, image 0 of a "
         "shield drawing or an image without its drawing files is refused with the window's "
         "message.",
         colourImage,
         {{"--image", "N", "The image to colour (required)."},
          {"--at", "X,Y", "A click at column X, row Y of the image (at least one; repeatable).",
           true},
          {"--tool", "T", "tincture (default), colour, transparent or opaque."},
          {"--colour", "R,G,B", "The plain colour of --tool colour (default 0,0,0)."},
          {"--palette", "NAME",
           "The palette, by name or index (default: the one the preferences "
           "fix, else the first)."},
          {"--tincture", "INDEX|LABEL",
           "The tincture or fur, by index (0 Acier … 10 Sinople, "
           "then the furs) or label (default: the first)."},
          {"--connected", nullptr, "Only the connected zone (\"ensemble\" unticked)."},
          {"--greyed", nullptr, "Greys count as zones (\"grisé\" ticked)."},
          {"--tolerance", "T",
           "Tolerance of the transparent and opaque tools, 0 to 20 (default 10)."},
          {"--luminance", "L", "Luminance of the tincture, -50 to 50 (default 0)."},
          {"--contrast", "C", "Contrast of the tincture, -50 to 50 (default 0)."},
          {"--program-folder", "DIR",
           "The program folder holding the palettes and furs "
           "(default: the working folder when it holds the "
           "program's data, else the user's data folder)."}}},
        {"palettes",
         "",
         "Print each palette: \"palette<TAB>INDEX<TAB>NAME<TAB>usable|unusable\" followed by "
         "its labels (a tab before each); then each fur: \"fur<TAB>LABEL<TAB>FAMILY<TAB>GREEN"
         "<TAB>RED\" (the family, ermine, counter-ermine or other, and the tinctures its two "
         "marker colours take).",
         listPalettes,
         {{"--program-folder", "DIR",
           "The program folder (default: the working folder when it "
           "holds the program's data, else the user's data folder)."}}},
        {"seme",
         "MOTIF OUT.bmp",
         "Make a semé as the semé page of the colouring window does: the motif MOTIF (a picture "
         "file, or ARCHIVE.zip:ENTRY of a motif archive) repeated from the top-left corner over "
         "the size, then each --zone clicked in order, colouring the zone class of the motif "
         "under it (no connectivity) with the colour or tincture that follows it; the semé is "
         "written as the 24-bit BMP OUT.bmp. Prints \"zone X,Y: class CLASS, coloured M\" for "
         "each zone (CLASS: red, yellow, magenta, green, cyan, blue, or none when the point is "
         "outside, on an outline or on a pixel of no class; M: the pixels coloured).",
         makeSeme,
         {{"--size", "W,H", "The semé's width and height, 1 to 10000 (default 1050,1650)."},
          {"--zone", "X,Y",
           "A click at column X, row Y of the semé (repeatable), followed by its "
           "--colour or --tincture.",
           true},
          {"--colour", "R,G,B", "The plain colour of the zone before it.", true},
          {"--tincture", "INDEX|LABEL",
           "The tincture or fur of the zone before it, by index (0 "
           "Acier … 10 Sinople, then the furs) or label.",
           true},
          {"--palette", "NAME",
           "The palette of the tinctures, by name or index (default: the one "
           "the preferences fix, else the first)."},
          {"--program-folder", "DIR",
           "The program folder holding the palettes and furs "
           "(default: the working folder when it holds the "
           "program's data, else the user's data folder)."}}},
        {"partition",
         "IN.ptg OUT.ptg",
         "Draw on image N of the drawing IN.ptg as the partitions window does and apply it "
         "(\"Valider\"): each --draw and --select adds an overlay over the whole drawing, in "
         "order; the drawn pixels become the image's pixels (outlines that the colouring zones "
         "respect) and opaque, the selected ones transparent. Saves the result as OUT.ptg. "
         "Prints \"overlay K: drawing, M pixels drawn\" or \"overlay K: selection, M pixels cut "
         "away\" for each overlay.",
         partitionImage,
         {{"--image", "N", "The image to draw on (required)."},
          {"--draw", "OVERLAY.bmp",
           "A drawing overlay: a picture of the drawing's size whose "
           "pixels of the empty-overlay blue (1,2,254) are empty "
           "(repeatable).",
           true},
          {"--select", "\"x,y x,y ...\"",
           "A polygon selection in drawing pixels, at least three "
           "points (repeatable).",
           true},
          {"--invert", nullptr,
           "Invert each selection (\"inverser la sélection\"): keep only the "
           "inside of the polygons."},
          {"--program-folder", "DIR",
           "The program folder whose language table gives the texts of "
           "the refusals (default: the working folder when it holds "
           "the program's data, else the user's data folder)."}}},
        {"index",
         "[FOLDER...]",
         "Print the lines of the word index of the libraries (sources/Index.txt): one line a "
         "word, WORD$PATH\u00a4PATH\u00a4... with the paths of the files whose names hold it. "
         "The folders are the given ones, or the personal library and the libraries of the "
         "library list of the program folder. Symbolic links are not followed.",
         buildIndex,
         {{"--write", nullptr, "Also write the index as sources/Index.txt of the program folder."},
          {"--program-folder", "DIR",
           "The program folder (default: the working folder when it "
           "holds the program's data, else the user's data folder)."}}},
        {"blazon",
         "TEXT|-",
         "Analyse the blazon TEXT (\"-\": read it from standard input, UTF-8) as the "
         "descriptive-text window does: print the text as one paragraph of single spaces, then "
         "one line \"link: KEYWORD\" per keyword link, in the order of the page.",
         analyseBlazon,
         {{"--page", "FILE",
           "Also write the page of the links (what temp/hqds.html holds) to "
           "FILE."},
          {"--program-folder", "DIR", "The program folder holding sources/Clefmots.txt."}}},
        {"blazon-draw",
         "TEXT OUT.ptg",
         "Read the blazon TEXT (French or English) and draw its arms into a new drawing OUT.ptg "
         "as \"Dessiner ce blason\" does: print what was understood, one line per element, "
         "\"field NAME TINCTURE...\" (a plain field has its tincture as NAME, a partition its "
         "name and line then its tinctures in order; quartered arms give \"field "
         "\u00e9cartel\u00e9\" "
         "then \"quarter N\" and the lines of each quarter, other partitions blazoned part by "
         "part \"part N\", nested parts \"part N.M\"), \"ordinary NAME TINCTURE\", "
         "\"charge COUNT NAME TINCTURE\" (\"on ORDINARY\" at the end when charged on one, "
         "\"brochant\" when over all the parts), \"overall\" then the lines of an escutcheon "
         "over all; then \"unknown WORD\" for each word that could not be placed and each "
         "line, attitude or part understood that the catalogue cannot draw. Names are French, "
         "singular, lower case, with their line and attitudes (\"bordure engr\u00eal\u00e9e\", "
         "\"lion passant\"). Exit 1 when something was unknown (the drawing is still written "
         "with what was understood). A text longer than 2000 characters, nesting parts deeper "
         "than 4 levels or needing more than 64 layers is refused with one line and nothing "
         "is written; more than 48 charges of one kind are strewn as a sem\u00e9.",
         drawBlazon,
         {{"--shield", "N", "The shield shape, 1 for the first of the catalogue (default 1)."},
          {"--palette", "NAME",
           "The palette, by name or index (default: the one the "
           "preferences fix, else the first)."},
          {"--program-folder", "DIR",
           "The program folder holding the element catalogue and "
           "the palettes."}}},
        {"keyword",
         "KEYWORD",
         "Print the keyword view of KEYWORD as the miniatures window shows it: \"title: "
         "TITLE\", then one line per entry, CODE<TAB>ENTRY<TAB>HINT. Entries that the "
         "catalogue does not hold are left out; a keyword that the word links do not name "
         "fails.",
         showKeyword,
         {{"--program-folder", "DIR",
           "The program folder holding sources/Indexlien.txt and "
           "the element catalogue."}}},
        {"armorial",
         "check|list|new FILE|NAME",
         "Work on an armorial as the armorial panel does. \"check FILE\" runs the validity "
         "test: \"lines: N\", \"missing separators: M\", then \"valid\" or \"invalid\" "
         "(an invalid armorial fails). "
         "\"list FILE\" loads it: \"records: N, next rank: R\", then one line per record, "
         "RANK<TAB>NAME<TAB>COMMENT1<TAB>COMMENT2<TAB>BLAZON, in file order or sorted. "
         "\"new NAME\" creates the armorial NAME in --folder as \"Nouvel armorial\" does "
         "(its folder, the Ecus and Armes sub-folders and the empty file NAME.txt) and prints "
         "the paths it created; nothing that exists is replaced.",
         armorial,
         {{"--separator", "C",
           "The field separator of check and list: \u00a4 (default), $, "
           "\u00a7, &, # or @."},
          {"--sort", "ORDER",
           "list: sort by rank (as numbers, other ranks last), name or "
           "blazon; records of equal keys keep their order."},
          {"--folder", "DIR", "new: the folder the armorial's folder is made in (required)."}}},
        {"vtg-info", "IN.vtg",
         "Print the trace file IN.vtg as the curves editor reads it: \"traces<TAB>N\", "
         "\"pen<TAB>WIDTH<TAB>COLOUR\", \"colours<TAB>TRACE<TAB>BACKGROUND\", "
         "\"background<TAB>PATH<TAB>X<TAB>Y\", then for each trace \"trace<TAB>N<TAB>NAME<TAB>"
         "PC<TAB>SC<TAB>CLOSED<TAB>TOTAL\" (point entries, segments, 1 when closed, total "
         "length), \"format<TAB>FORMAT\" (the $-joined format text), \"text<TAB>TEXT\" and "
         "one \"point<TAB>N<TAB>ENTRY<TAB>in|anchor|out<TAB>X<TAB>Y\" per point entry (ENTRY "
         "from 0, X and Y in drawing units). A file read only in part is printed up to where "
         "it stopped, then fails.",
         describeTraces},
        {"vtg-write", "DESC|- OUT.vtg",
         "Write the traces described by the text file DESC (\"-\": standard input, UTF-8) as "
         "the trace file OUT.vtg, lengths measured at zoom 100 %, and print \"traces N\" of "
         "what the file then holds (a trace of a single anchor is written but never read "
         "back). The description has one statement a line; blank lines and lines beginning "
         "with \"#\" are skipped. \"trace\" or \"trace closed\" starts a trace (a closed "
         "one is closed on its first anchor after its last); \"anchor X Y\" adds a corner "
         "anchor and \"anchor X Y IX IY OX OY\" an anchor with its incoming and outgoing "
         "handles (drawing units, a decimal point or comma); \"text TEXT\" sets the trace's "
         "text (the reserved characters of the file are removed); \"font SIZE NAME\" its "
         "font; \"pen WIDTH COLOUR\" and \"background COLOUR\" the drawing's rendering pen "
         "and background (colour words, red in the low byte).",
         writeTraces},
        {"vtg-edit",
         "IN.vtg OUT.vtg OP...",
         "Apply the editing operations OP in order to the traces of IN.vtg, as the editor's "
         "tools do at zoom 100 %, and write OUT.vtg (printing \"traces N\"). Traces and "
         "anchors are numbered from 1. Operations: \"add-point X Y\" and \"cut X Y\" (at the "
         "curve under the point), \"delete-point T A\", \"split T A\" (an interior anchor), "
         "\"initialise T A\", \"join T first|last T first|last\", \"weld T first|last T "
         "first|last\", \"autoweld\" (prints the welds and closings), \"reverse T\", "
         "\"close T\", \"centre X Y\", \"shape N\" (line N, from 0, of sourcesv/formes.txt "
         "of the program folder: 0 square, 1 circle, 2 triangle, 3 heart, 4 and 5 stars of 6 "
         "and 8 branches, 6 crescent, then shield outlines). An operation that cannot be done "
         "fails and nothing is written.",
         editTraces,
         {kProgramFolder}},
        {"vtg-hit", "IN.vtg X Y",
         "Print what the editor finds under the point X, Y (drawing units, zoom 100 %): "
         "\"anchor<TAB>T<TAB>ENTRY\" or \"handle<TAB>T<TAB>ENTRY\" (with \"<TAB>end\" for an "
         "end of an open trace, \"<TAB>interior\" for an interior anchor), "
         "\"curve<TAB>T<TAB>SEGMENT<TAB>PARAMETER\" (segment from 1), or \"none\".",
         hitTraces},
        {"vtg-render",
         "IN.vtg OUT",
         "Write the picture the editor exports for the traces of IN.vtg: drawn at zoom 100 % "
         "with the file's rendering pen on its background colour, cropped to what was drawn "
         "with a border of 10 pixels, then sized as asked. The extension of OUT gives the "
         "format (.bmp, .png, .jpg, .gif). Prints \"picture<TAB>W x H\". Fails when nothing "
         "would be drawn.",
         renderTraces,
         {kWhat,
          kPictureWidth,
          kPictureHeight,
          kPercent,
          {"--quality", "N", "JPEG quality, 1 to 100 (default 75)."}}},
        {"vtg-print",
         "IN.vtg OUT.pdf",
         "Write the page the curves editor's print window prints for the picture of IN.vtg "
         "(its texts unless --what traces, made as vtg-render makes it) as the one-page PDF "
         "file OUT.pdf, laid on the paper as the print verb lays a drawing, and print \"page W "
         "x H mm, picture X Y W H mm\". Fails when nothing would be drawn.",
         printTraces,
         {{"--what", "W", "texts (default) or traces."},
          kPaper,
          kLandscape,
          kWidthMm,
          kHeightMm,
          kPpi}},
        {"vtg-insert",
         "IN.ptg IN.vtg OUT.ptg",
         "Insert the traces picture of IN.vtg (as vtg-render makes it) into the drawing IN.ptg "
         "as a new image, as the editor's \"Exporter l'image du tracé\" does, and save the "
         "drawing as OUT.ptg. Prints \"inserted: index I, name \"NAME\", size W x H, position "
         "X, Y\".",
         insertTraces,
         {kWhat, kPictureWidth, kPictureHeight, kPercent}},
        {"vtg-layout", "IN.vtg",
         "Lay out the texts of the traces of IN.vtg as the editor exports them (zoom 100 %) "
         "and print one line per placed letter: \"letter<TAB>TRACE<TAB>INDEX<TAB>CHAR<TAB>X"
         "<TAB>Y<TAB>ROTATION\" (TRACE and INDEX, the letter's place in the text, from 1; X, Y "
         "the letter's top-left reference in pixels; ROTATION in tenths of a degree, "
         "counter-clockwise). Letters before the start of a trace or beyond its end are not "
         "placed.",
         layoutTraces},
        {"vtg-transform",
         "IN.vtg OUT.vtg OP",
         "Transform traces of IN.vtg as the editor does and write OUT.vtg (printing \"traces "
         "N\"). OP: flip-h, flip-v (about the centre of the anchors), pivot-right, pivot-left "
         "(a quarter turn clockwise or counter-clockwise on screen), mirror-h, mirror-v (a "
         "mirrored copy below or to the right of the traces), mirror-joined-h, "
         "mirror-joined-v (each trace continued by its mirror image through its last anchor), "
         "or param with at least one option, applied in this order: --size, --scale, --rotate, "
         "--position, --move (to the frame around the traces' drawn extent).",
         transformTraces,
         {{"--traces", "LIST",
           "The traces to transform, numbers from 1 separated by commas "
           "(default: all)."},
          {"--size", "W H", "param: the frame takes this width and height, keeping its middle.",
           false, 2},
          {"--scale", "SX SY", "param: the frame is scaled about its middle, in percent.", false,
           2},
          {"--rotate", "DEG", "param: turns about the middle, degrees clockwise on screen."},
          {"--position", "X Y",
           "param: the frame's top-left corner goes to X, Y (drawing "
           "units).",
           false, 2},
          {"--move", "DX DY", "param: moves by DX, DY drawing units.", false, 2}}},
        {"registers",
         "build|search|entry|words [ARG...]",
         "Work on the registers index of the dessins folder as the registers viewer does; "
         "every action first builds the index when the start-up would (a package without "
         "its ver.ver marker, or changed since the last build). \"build\" prints "
         "built<TAB>ENTRIES<TAB>GROUPS<TAB>CODES after a build (then malformed<TAB>N for skipped "
         "entry lines and uncoded<TAB>GROUP for groups left without a code), or "
         "current<TAB>ENTRIES when the index was up to date. \"search CRITERIA...\" prints "
         "results<TAB>R, then page<TAB>K<TAB>FIRST<TAB>LAST<TAB>previous=on|off<TAB>next=on|off "
         "(FIRST > LAST when nothing is shown), then one line per result shown: "
         "NUMBER<TAB>PACKAGE<TAB>PICTURE<TAB>NAME. \"entry N\" prints the fields of entry N "
         "and the size of its picture. \"words\" prints the word list of the viewer; "
         "\"words WORD...\" prints WORD<TAB>CODE<TAB>GROUP for each (CODE \"-\" when the word "
         "is not indexed, GROUP empty for a word of the number list).",
         registers,
         {{"--page-size", "N|all", "Results per page of search, or all of them (default 40)."},
          {"--page", "K",
           "The page of search to print, from 0 (default 0; the last page "
           "when K is beyond it)."},
          {"--program-folder", "DIR",
           "The program folder whose dessins folder holds the "
           "register packages."}}},
    };
    // The returned reference is to the static vector, so callers may keep pointers into it.
    return rows;
}

// The total line width, indentation included, that wrapped fills.
constexpr int kWidth = 79;

// text wrapped at kWidth, every line indented by indent spaces.
QString wrapped(const QString& text, int indent)
{
    QString out;
    QString line;
    const QString pad(indent, QLatin1Char(' '));
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The non-empty test keeps the first word of each line on that line even when it alone is
        // too wide, so the loop never emits an empty line.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > kWidth) {
            out += pad + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty()) out += pad + line + QLatin1Char('\n');
    return out;
}

// A flag's label is just its name ("--whole"); an option with a value adds its placeholder ("--at
// X,Y").
QString optionLabel(const Option& o)
{
    QString label = QLatin1String(o.name);
    if (o.value) label += QLatin1Char(' ') + QLatin1String(o.value);
    return label;
}

// An option's label at indent and its help in a column beside it, or below
// it when the label is too long for the column.
QString optionBlock(const Option& o, int indent)
{
    // The help column sits 17 characters right of the label's indent: at indent 6 the help starts
    // at column 23, at indent 2 at column 19.
    const int column = indent + 17;
    const QString label = optionLabel(o);
    QString text = wrapped(QString::fromUtf8(o.help), column);
    // A label needs at least one space before the column. At indent 6 a label of 16 characters or
    // more, such as "--program-folder DIR" (20), goes on a line of its own with the help below it.
    if (label.size() >= column - indent - 1) return wrapped(label, indent) + text;
    // The help was wrapped with column spaces of padding, so the first line's leading column
    // characters are all spaces. They are replaced by the indent, then the label padded to column
    // - indent. "--tolerance T" (13 characters) at indent 6 becomes six spaces, the label and four
    // more spaces before the help.
    text.replace(0, column,
                 QString(indent, QLatin1Char(' ')) + label.leftJustified(column - indent));
    return text;
}

QString verbBlock(const Verb& v)
{
    // Trimmed and then re-indented so that a verb with an empty synopsis, such as "elements",
    // leaves no trailing space after its name.
    QString out =
        QStringLiteral("  %1 %2").arg(QLatin1String(v.name), QLatin1String(v.synopsis)).trimmed();
    out = QStringLiteral("  ") + out + QLatin1Char('\n');
    out += wrapped(QString::fromUtf8(v.help), 6);
    for (const Option& o : v.options)
        out += optionBlock(o, 6);
    return out;
}

// Bounds on the number of positional arguments a verb accepts, read from its synopsis.
struct Arity {
    qsizetype min = 0, max = 0; // max < 0: any number
};

// Counts synopsis words: each word adds one to max, and each not starting with "[" also adds one
// to min. The first word ending in "..." or "...]" makes max unbounded and ends the count, adding
// to min unless bracketed. "RUN DIR [DEST]" gives 2..3, "build|search|entry|words [ARG...]" gives
// 1..any, and "check|list|new FILE|NAME" gives exactly 2, since alternatives joined by "|" form
// one word.
Arity arityOf(const Verb& v)
{
    Arity a;
    for (const QString& word :
         QString::fromUtf8(v.synopsis).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.endsWith(QLatin1String("...")) || word.endsWith(QLatin1String("...]"))) {
            if (!word.startsWith(QLatin1Char('['))) ++a.min;
            a.max = -1;
            break;
        }
        ++a.max;
        if (!word.startsWith(QLatin1Char('['))) ++a.min;
    }
    return a;
}

// Exact, case-sensitive match against the verb's own options only. A name valid for another verb
// is still unknown here.
const Option* findOption(const Verb& v, const QString& name)
{
    for (const Option& o : v.options)
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

// Appended to usage errors so the message points at the verb's own help.
QString seeHelp(const Verb& v)
{
    return QStringLiteral(" (see qiro-cli %1 --help)").arg(QLatin1String(v.name));
}

// "help" counts only as the first argument; inside a verb's arguments run looks only for "--help"
// and "-h".
bool isHelp(const QString& a)
{
    return a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("help");
}

} // namespace

// Returns the second words of the two-word verbs whose first word is family, in table order.
// "retouch" gives info, fill, wand and the rest, including "cut-folder". run uses it when a family
// word comes without a known action.
QStringList CommandTable::actionsOf(const QString& family)
{
    QStringList actions;
    const QString prefix = family + QLatin1Char(' ');
    for (const Verb& v : table())
        if (const QString name = QString::fromUtf8(v.name); name.startsWith(prefix))
            actions.append(name.mid(prefix.size()));
    return actions;
}

// A view over the static table, valid for the program's life.
std::span<const Verb> CommandTable::verbs()
{
    return table();
}

// A linear search for an exact, case-sensitive name; two-word verbs are looked up with a single
// space between the words.
const Verb* CommandTable::find(const QString& name)
{
    for (const Verb& v : table())
        if (name == QLatin1String(v.name)) return &v;
    return nullptr;
}

QString CommandTable::help()
{
    // The general help is this header, one block per verb in table order, the help verb itself,
    // and the note on exit codes.
    QString out = QStringLiteral("Usage: qiro-cli VERB [OPTIONS] ARGUMENTS\n"
                                 "\n"
                                 "Headless companion of the qiro arms designer.\n"
                                 "\n"
                                 "Verbs:\n");
    for (const Verb& v : table())
        out += verbBlock(v);
    out += QStringLiteral("  help [VERB], --help, -h\n") +
           wrapped(QStringLiteral("Print this help, or the help of one verb (also \"qiro-cli "
                                  "VERB --help\")."),
                   6);
    // The exit codes stated here are those of CliCommands::Exit: Failed is 1 and Usage is 2.
    out += QLatin1Char('\n') +
           wrapped(QStringLiteral("A failure gives one line \"qiro-cli: ...\" on standard error "
                                  "and exit code 1; a wrong command line gives exit code 2."),
                   0);
    return out;
}

QString CommandTable::help(const Verb& v)
{
    // " [OPTIONS]" appears only for verbs with options, and the trim drops the trailing space left
    // by an empty synopsis, giving for instance "Usage: qiro-cli retouch capture [OPTIONS]".
    QString out = QStringLiteral("Usage: qiro-cli %1%2 %3")
                      .arg(QLatin1String(v.name),
                           v.options.empty() ? QString() : QStringLiteral(" [OPTIONS]"),
                           QLatin1String(v.synopsis))
                      .trimmed() +
                  QStringLiteral("\n\n");
    out += wrapped(QString::fromUtf8(v.help), 0);
    if (!v.options.empty()) {
        out += QStringLiteral("\nOptions:\n");
        for (const Option& o : v.options)
            out += optionBlock(o, 2);
    }
    return out;
}

// Turns a verb's arguments into Arguments in one pass. Options and positionals may be interleaved,
// since the positional count is checked only at the end. Every problem is thrown as a UsageError,
// which run turns into exit code 2.
Arguments CommandTable::parse(const Verb& v, const QStringList& args)
{
    Arguments parsed;
    // After "--" every argument, even one starting with "-", is positional.
    bool optionsEnd = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A negative number ("-50") is a value, never an option.
        const bool negativeNumber = a.size() > 1 && a[1].isDigit();
        if (optionsEnd || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-") ||
            negativeNumber) {
            parsed.positional << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        // Only the first "=" splits, so in "--name=a=b" the value is "a=b".
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? a : a.left(eq);
        const Option* o = findOption(v, name);
        if (!o) throw UsageError{QStringLiteral("unknown option %1").arg(name) + seeHelp(v)};
        // A repeated non-repeatable option is refused, not overwritten. Repeatable ones such as
        // --at are accumulated by set.
        if (parsed.has(o->name) && !o->repeatable)
            throw UsageError{QStringLiteral("%1 is given twice").arg(name)};
        QString value;
        if (o->value) {
            // A multi-word option given without "=" takes the next arity words joined by a space:
            // "--size 100 200" gives "100 200". With "--size 100" at the end, i + 2 reaches
            // args.size() and the error is thrown. In the "=" form, the text after "=" is the
            // whole value.
            if (o->arity > 1 && eq < 0) {
                if (i + o->arity >= args.size())
                    throw UsageError{QStringLiteral("%1 needs %2").arg(name, o->value)};
                // These words are consumed whatever they look like, so a negative word such as
                // "-20" is taken as part of the value.
                value = args.mid(i + 1, o->arity).join(QLatin1Char(' '));
                i += o->arity;
            } else if (eq >= 0)
                value = a.mid(eq + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                throw UsageError{QStringLiteral("%1 needs a value %2").arg(name, o->value)};
        } else if (eq >= 0) {
            // Flags accept no "=value" form; a flag that is present is stored with an empty value.
            throw UsageError{QStringLiteral("%1 takes no value").arg(name)};
        }
        // The name stored is the one matched in findOption, so handlers look options up by the
        // names the table gives.
        parsed.set(name, value);
    }
    const Arity arity = arityOf(v);
    const qsizetype n = parsed.positional.size();
    // The count is checked against the synopsis bounds: "colour" with only IN.ptg has 1
    // positional, below its minimum of 2, and is refused with the synopsis.
    if (n < arity.min || (arity.max >= 0 && n > arity.max))
        throw UsageError{
            QStringLiteral("%1 takes %2").arg(QLatin1String(v.name), QLatin1String(v.synopsis)) +
            seeHelp(v)};
    return parsed;
}

// Dispatches a command line without the program name and returns the exit code; output goes to out
// and one-line errors through the Console built on out and err.
int CommandTable::run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    Console console(out, err);
    // No arguments at all is a usage error, exit code 2.
    if (args.isEmpty()) return console.usage(QStringLiteral("no verb given (see qiro-cli --help)"));
    const QString& first = args.front();
    if (isHelp(first)) {
        if (args.size() == 1) {
            out << help();
            return Ok;
        }
        // "help render" looks up one word and "help retouch fill" two. Four or more arguments, or
        // an unknown verb, give a usage error.
        const Verb* v = args.size() == 2   ? find(args[1])
                        : args.size() == 3 ? find(args[1] + QLatin1Char(' ') + args[2])
                                           : nullptr;
        if (!v) return console.usage(QStringLiteral("help takes one verb (see qiro-cli --help)"));
        out << help(*v);
        return Ok;
    }
    // A verb of two words ("retouch fill") is looked up before one of one.
    qsizetype words = 1;
    const Verb* v = nullptr;
    // The two-word name is tried first. "render a.ptg b.png" first looks up "render a.ptg", finds
    // nothing, and falls back to "render" with both files as arguments.
    if (args.size() >= 2 && (v = find(first + QLatin1Char(' ') + args[1]))) words = 2;
    if (!v) v = find(first);
    if (!v) {
        // A bare family word such as "retouch", or one followed by an unknown action, lists the
        // family's actions instead of calling itself an unknown verb.
        if (const QStringList actions = actionsOf(first); !actions.isEmpty())
            return console.usage(QStringLiteral("%1 takes one of: %2 (see qiro-cli --help)")
                                     .arg(first, actions.join(QStringLiteral(", "))));
        return console.usage(
            QStringLiteral("unknown verb \"%1\" (see qiro-cli --help)").arg(first));
    }
    // The verb's words are dropped, so parse sees only options and positionals.
    const QStringList rest = args.mid(words);
    // "--help" anywhere before "--" asks for the verb's help.
    for (const QString& a : rest) {
        // The scan stops at "--", so a "--help" after it reaches the handler as a positional.
        if (a == QLatin1String("--")) break;
        // The scan runs before parsing, so "--help" answers even when the rest of the line would
        // be a usage error.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << help(*v);
            return Ok;
        }
    }
    try {
        // A UsageError thrown by parse or by the handler becomes a usage message. Any other
        // exception is not caught here.
        return v->handler(parse(*v, rest), console);
    } catch (const UsageError& e) {
        return console.usage(e.text);
    }
}

// ---- Arguments -------------------------------------------------------------

namespace {

// Reads the text as a 64-bit number so that values beyond int, such as "99999999999", are caught
// by the range test instead of wrapping. Surrounding whitespace is refused by the trimmed
// comparison. "21" for a 0-to-20 option gives the error, and the quoted text is cut to 40
// characters.
int checkedInteger(const QString& text, const QString& what, int min, int max)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < min || v > max || text.trimmed() != text)
        throw UsageError{QStringLiteral("%1 takes a whole number from %2 to %3, not \"%4\"")
                             .arg(what)
                             .arg(min)
                             .arg(max)
                             .arg(text.left(40))};
    return int(v);
}

} // namespace

// An absent option returns fallback without checking it against min and max; only given values are
// range-checked.
int Arguments::integer(const char* option, int fallback, int min, int max) const
{
    if (!has(option)) return fallback;
    return checkedInteger(value(option), QLatin1String(option), min, max);
}

int Arguments::integerAt(qsizetype index, const char* what, int fallback, int min, int max) const
{
    // An optional positional that was not given, such as an index at or past the count, returns
    // fallback; a given one must be a whole number within min to max.
    if (index >= positional.size()) return fallback;
    return checkedInteger(positional[index], QLatin1String(what), min, max);
}

} // namespace qiro::cli

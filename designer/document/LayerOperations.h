#pragma once
// The editing operations on a drawing's image stack: adding images (plain
// field, transparent image, new image of a size, picture files, library
// elements, an écu's preview), deleting, moving up and down, the three merges
// and the merge for tracing, and the arms copy with its size rules.
//
// Nothing here shows anything. An operation that needs the user's consent
// first has a precheck: it says what to refuse, or which confirmations to
// ask in turn; the window asks them through the prompt seam (or lets
// Precheck::askThrough do it) and runs the operation only when every answer
// was Yes. Operations re-check their own conditions, so running one without
// its precheck never breaks an invariant. Every operation returns a status
// with the number of the message to show; the drawing's modified flag is
// set only when something changed. The caller rebuilds the images list and
// redraws after a status that is done().

#include "compositing/Compositor.h"
#include "compositing/DisplayOptions.h"
#include "document/Drawing.h"
#include "layers/ImageInsertion.h"

#include "Prompter.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace qiro {

// Outcome of a layer operation.
struct LayerStatus {
    enum class Kind {
        Done,      // the drawing changed (or the asked bitmap was made)
        Unchanged, // nothing to do; nothing to show
        Refused,   // not allowed in this state; message says why
        Failed,    // a file, a size or a picture that could not be used
    };
    Kind kind = Kind::Done;
    int message = 0;          // message number to show; 0: nothing
    bool information = false; // an information box rather than an error
    QString text;             // the text to show (message, then a path when relevant)
    int index = -1;           // the image added, pasted or merged

    bool done() const { return kind == Kind::Done; }
    static LayerStatus ok(int index = -1);
    static LayerStatus unchanged();
    static LayerStatus refused(int message, bool information = true, const QString& suffix = {});
    static LayerStatus failed(int message, const QString& suffix = {});
    // Shows the message, if any, through the prompter.
    void show(Prompter& prompter) const;
};

// What to do before an operation that may need the user's consent.
struct Precheck {
    enum class Verdict {
        Run,     // run after the confirmations, if any
        Refuse,  // show message (an information box), do not run
        Nothing, // do nothing, show nothing
    };
    struct Confirmation {
        int message = 0;
        Prompter::Buttons buttons = Prompter::Buttons::YesNo; // YesNo or YesCancel
    };
    Verdict verdict = Verdict::Run;
    int message = 0;                         // the refusal
    std::vector<Confirmation> confirmations; // asked in order; any answer but Yes stops

    bool mayRun() const { return verdict == Verdict::Run; }
    // Shows the refusal or asks the confirmations; true when the operation
    // is to run.
    bool askThrough(Prompter& prompter) const;

    static Precheck run(std::vector<Confirmation> confirmations = {});
    static Precheck refuse(int message);
    static Precheck nothing();
};

// Values the windows keep from one opening to the next until the program
// ends, shared by all drawings.
struct LayerSession {
    QSize newImageSize{840, 1080}; // last size given to "Nouvelle Image"
    QSize armsCopySize{0, 0};      // the arms copy size; 0 x 0 until set
    static LayerSession& global();
};

class LayerOperations {
public:
    enum class Merge {
        All,     // every image but image 0
        Visible, // the visible images among 1..last
        Group,   // the selected image's association group
    };
    enum class NewImageType { Opaque, Transparent };

    // --- Adding images ------------------------------------------------------

    // A W x H white image, opaque, automatic name. Failure: 156.
    static LayerStatus addPlainField(Drawing& d);
    // A W x H red image, fully transparent, automatic name. Failure: 156.
    static LayerStatus addTransparentImage(Drawing& d);
    // A w x h image: opaque white, or red and fully transparent. A side
    // below 1 or beyond the caps: 156, nothing allocated.
    static LayerStatus addNewImage(Drawing& d, QSize size, NewImageType type);

    // Inserts a picture file as an opaque image ("ex") whose files go to the
    // temporary folder; its name is the file name without its last 4
    // characters (the extension and its dot; a dot left by a longer extension
    // goes too), made unique, or an automatic name when that is not usable
    // as a file name. The drawing's working folder stays its own. Missing
    // file: 148 + path; unreadable picture or a file not written: 151.
    // picture: the file's picture when the caller has read it already (a
    // picture cut short, opened with its notice); null to read it here.
    static LayerStatus insertImageFromFile(Drawing& d, const QString& path,
                                           const QImage& picture = QImage());
    // Inserts a library element: colours normalised, red key transparent
    // ("in"), files in the working folder, name made unique (in shield mode
    // image 0 is replaced and its old name does not count). A name that
    // cannot be a file name: 2050 + name. Unusable bitmap: 151.
    static LayerStatus
    insertLibraryElement(Drawing& d, const QImage& bitmap, const QString& name,
                         ImageInsertion::Mode mode = ImageInsertion::Mode::Normal);
    // Adds a bitmap taken from the platform clipboard: opaque ("ex"),
    // automatic name, files in the temporary folder. A null bitmap changes
    // nothing; an unusable one: 151.
    static LayerStatus insertExternalBitmap(Drawing& d, const QImage& bitmap);

    // --- Loading an écu -------------------------------------------------------

    static constexpr int kShieldPercentMax = 20; // the track bar's maximum
    static constexpr int kShieldBorder = 5;      // cut on every side of the preview

    // Loads the full preview of the écu file ptgPath (its member base name +
    // "ap.bmp", read in memory), cuts a 5-pixel border, stretches it to
    // trunc((w - 10) position / 20) x trunc((h - 10) position / 20), cleans
    // its contour when asked, saves it as temporary folder + "cop" + base
    // name + "ap.bmp" and inserts that file. Missing file: 148 + path; no
    // member ending in "ap.bmp": 560; any other failure (position out of
    // 0..20, a size below 1, an unreadable preview): 149.
    static LayerStatus loadShield(Drawing& d, const QString& ptgPath, int position,
                                  bool cleanContours);
    // The size of the inserted écu for a preview of that size.
    static QSize shieldInsertSize(QSize preview, int position);
    // Contour cleaning: a copy flood-filled with red from pixel (1, 1) over
    // the white area joined to it, the picture itself flood-filled with red
    // from (1, 1) up to black borders; every pixel where the two differ
    // becomes black. Floods are 4-connected. The blurred fringe outside the
    // black outline thus becomes black and the outside red.
    static void cleanContours(QImage& picture);

    // --- Delete, move -----------------------------------------------------------

    // Image 0: refused, 174 (écu) or 264 (armes); otherwise confirm 263.
    static Precheck deletePrecheck(const Drawing& d);
    static LayerStatus deleteSelected(Drawing& d);
    // A grouped selected image: refused, 596. Up: when 0 < selected < last,
    // exchanged with the image above; down: when selected > 1, with the one
    // below. The selection follows the image.
    static LayerStatus moveUp(Drawing& d);
    static LayerStatus moveDown(Drawing& d);

    // --- Merges -----------------------------------------------------------------

    // All: an écu needs images 1 and 2, armes image 1 (else nothing);
    //      confirm 165, then, when one of images 1..last is hidden, 359
    //      (Yes/Cancel: the hidden images are lost).
    // Visible: fewer than images 1 and 2: refused, 310; two visible images
    //      among 1..last: confirm 154; otherwise nothing.
    // Group: selected image 0: refused, 800; a group: confirm 599; a single
    //      image: refused, 627.
    // No merge runs with image 0 selected: All and Visible refuse it with 800.
    static Precheck mergePrecheck(const Drawing& d, Merge kind);
    // The members' bounding box becomes one new image ("in", automatic name
    // made unique, files in the working folder never shared with another
    // image): where a painted member pixel is fully opaque it takes the
    // member's colour and source drawing pixels (higher members over lower),
    // elsewhere red with opacity 0; partly opaque pixels are dropped. All and
    // Visible paint only visible members. The members leave the stack and
    // the merged image is appended, selected and visible. A box beyond the
    // caps: 2150; a file not written: 156; nothing changes then.
    static LayerStatus merge(Drawing& d, Merge kind);
    // The merged source drawing of the visible images (Visible) or the group
    // (Group) written as temporary folder + "ajoutvtg.bmp" for the curves
    // editor; the stack is left as it is. Done with the file's path in text.
    static LayerStatus mergeForTracing(const Drawing& d, Merge kind);
    static QString tracingFile(const Drawing& d);

    // --- Arms copy --------------------------------------------------------------

    // The full preview (general filter and filter results as the options
    // say) stretched to the copy size, for the platform clipboard. A copy
    // size still 0 x 0 becomes W x H (and is stored in copySize). A side
    // below 1: nothing (a null image, Unchanged); beyond the caps: 2151.
    static QImage armsCopy(Drawing& d, const DisplayOptions& options, QSize& copySize,
                           LayerStatus* status = nullptr, Compositor* compositor = nullptr);

    // The size rules of the arms copy window, every ratio exact.
    // Percentage p: trunc(p w / 100) x trunc(p h / 100).
    static QSize copySizeForPercentage(QSize current, int percentage);
    // Typed width: trunc(w H / W) + 1; typed height: trunc(h W / H) + 1.
    static int copyHeightForWidth(int width, QSize current);
    static int copyWidthForHeight(int height, QSize current);
    struct CopySizeEntry {
        QSize size;
        int percentage = 100;
        int message = 0; // 161 when the percentage was not a number
    };
    // A percentage typed in the edit: its size, or 100 % and the current
    // size with message 161 when it is not a number.
    static CopySizeEntry copySizeForPercentageText(const QString& text, QSize current);
    // "Valider": both edits empty: nothing (nullopt, the window stays); a
    // value that is not a number: 488 and the size 0 x 0; otherwise the size.
    static std::optional<CopySizeEntry> acceptCopySize(const QString& width, const QString& height);

    // --- Helpers shared with the clipboards ----------------------------------

    // A whole number typed in an edit (spaces around allowed); nothing for
    // anything else, or a value beyond the range of int.
    static std::optional<int> parseInteger(const QString& text);
    // folder + the drawing's base name + name, with "~n" appended when one of
    // the files stem + "cl.bmp", "sv.bmp", "at.bmp" is used by another image
    // of the drawing (other than except) or by another open drawing, so that
    // a new image never writes over files in use.
    static QString freeFileStem(const Drawing& d, const QString& folder, const QString& name,
                                int except = -1);
    // "imag" + the next naming counter, advanced until the name is free.
    // The counter value used is given in counter; the caller stores it in
    // the drawing once the image is added.
    static QString automaticName(const Drawing& d, int* counter = nullptr);
};

} // namespace qiro

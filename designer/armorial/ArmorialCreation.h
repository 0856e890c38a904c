#pragma once
// Creating a new armorial ("Nouvel armorial"): a folder named after the
// armorial under the armorials folder, its "Ecus" and "Armes" sub-folders and
// an empty armorial file named after the folder + ".txt". Nothing that exists
// is ever replaced, and a creation that fails half-way removes what it made.

#include <QString>

#include <optional>

namespace qiro {

class ArmorialCreation {
public:
    struct Created {
        QString folder;  // ends in "/"
        QString shields; // "Ecus/"
        QString arms;    // "Armes/"
        QString file;    // folder + name + ".txt"
    };

    enum class Failure {
        None,
        NotALetter,   // the name does not begin with an ASCII letter
        UnsafeName,   // "/", "\", a control character
        Exists,       // the folder (or a file of its name) exists: `where`
        CannotCreate, // `where` could not be made
    };
    struct Result {
        std::optional<Created> created;
        Failure failure = Failure::None;
        QString where;
    };

    // Why name cannot name an armorial (Failure::None when it can).
    static Failure checkName(const QString& name);
    // The message of a failure in the current language (196, 2851, 2852,
    // 2853).
    static QString message(Failure failure, const QString& name, const QString& where);

    // Creates the armorial `name` under parentFolder (made when missing).
    // Nothing is left behind when it fails.
    static Result create(const QString& parentFolder, const QString& name);
};

} // namespace qiro

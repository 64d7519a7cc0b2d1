#ifndef REGISTERLOCATION_H
#define REGISTERLOCATION_H

#include <QString>

// Where the register lives: an SQLite file (the default, one per user) or a
// PostgreSQL database that a team shares, named by a URL
//   postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE[?host=/socket/dir&sslmode=...]
class RegisterLocation
{
public:
    enum class Kind
    {
        None,
        Sqlite,
        Postgres
    };

    // The file path or URL as the engineer gives it; an empty text is the
    // default file. False with *errorText naming the fault (never the
    // password) when the text is neither.
    static bool Parse(const QString &text, RegisterLocation *location, QString *errorText);
    // The one the program uses: the command line's choice, else
    // VANDREL_REGISTER, else the window's setting, else the default file.
    static bool Choose(const QString &option, const QString &setting, RegisterLocation *location,
                       QString *errorText);
    // $XDG_DATA_HOME/vandrel: the default file and the spool live there.
    static QString DefaultFolder();
    static RegisterLocation DefaultFile();

    Kind kind() const { return m_kind; }
    bool IsShared() const { return m_kind == Kind::Postgres; }
    QString filePath() const { return m_filePath; }
    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString database() const { return m_database; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    // libpq's connection options (sslmode=...;connect_timeout=...).
    QString options() const { return m_options; }

    // The file path, or the URL without its password: for messages and as
    // the key under which a spooled entry waits for this register.
    QString Display() const;
    // Hides the password wherever a driver's message might repeat it.
    QString Scrubbed(const QString &message) const;

private:
    Kind m_kind = Kind::None;
    QString m_filePath;
    QString m_host;
    int m_port = 5432;
    QString m_database;
    QString m_user;
    QString m_password;
    QString m_options;
};

#endif // REGISTERLOCATION_H

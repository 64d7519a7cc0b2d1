// The register of units and transfers, on both storages: what goes in comes
// back byte for byte, many writers at once lose and double nothing, and a
// register that cannot be reached, or is no register, loses nothing.

#include "register/unitregister.h"
#include "support/postgresserver.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <set>
#include <thread>

namespace {

// The test program runs itself as the "second program" writing at once.
const char *const WriterLocation = "TST_REGISTER_WRITER";
const char *const WriterSpool = "TST_REGISTER_SPOOL";
const char *const WriterPrefix = "TST_REGISTER_PREFIX";
const char *const WriterCount = "TST_REGISTER_COUNT";

RegisterEntry MakeEntry(const QString &serial, const QString &mmsiAfter,
                        const QDateTime &time = QDateTime::currentDateTimeUtc())
{
    RegisterEntry entry = RegisterEntry::New(RegisterEntry::Kind::Retrieve);
    entry.time = time;
    entry.serial = serial;
    entry.mmsiAfter = mmsiAfter;
    entry.engineer = QStringLiteral("test");
    return entry;
}

QSet<QString> Ids(UnitRegister &unitRegister)
{
    QVector<RegisterEntry> entries;
    QString error;
    if (!unitRegister.History({}, &entries, &error))
        qWarning() << error;
    QSet<QString> ids;
    for (const RegisterEntry &entry : entries)
        ids.insert(entry.id);
    if (ids.size() != entries.size())
        qWarning() << "an id is there" << entries.size() - ids.size() << "times too often";
    return ids.size() == entries.size() ? ids : QSet<QString>();
}

// Writes count entries "PREFIX-n" the way another program would.
int WriterMain(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    RegisterLocation location;
    QString error;
    if (!RegisterLocation::Parse(qEnvironmentVariable(WriterLocation), &location, &error))
        return 2;
    UnitRegister unitRegister(location, qEnvironmentVariable(WriterSpool));
    unitRegister.Open();
    const int count = qEnvironmentVariableIntValue(WriterCount);
    for (int i = 0; i < count; ++i) {
        RegisterEntry entry = MakeEntry(QStringLiteral("P%1").arg(i % 7), QStringLiteral("992"));
        entry.id = qEnvironmentVariable(WriterPrefix) + QString::number(i);
        if (unitRegister.Record(entry) == UnitRegister::Recorded::Lost)
            return 1;
    }
    return 0;
}

} // namespace

class TestRegister : public QObject
{
    Q_OBJECT

    PostgresServer server;
    QTemporaryDir scratch;
    int made = 0;

    // A register of its own for each test: a new SQLite file or a new database.
    QString NewRegister(const QString &kind)
    {
        const QString name = QStringLiteral("register%1").arg(++made);
        if (kind == QLatin1String("sqlite"))
            return scratch.filePath(name + QStringLiteral(".sqlite"));
        QString error;
        if (!server.CreateDatabase(name, &error))
            qWarning() << error;
        return server.Url(name);
    }
    QString SpoolFolder() const { return scratch.filePath(QStringLiteral("spool%1").arg(made)); }
    static RegisterLocation Location(const QString &text)
    {
        RegisterLocation location;
        QString error;
        if (!RegisterLocation::Parse(text, &location, &error))
            qWarning() << error;
        return location;
    }
    // A statement straight on the storage, past the register's own code.
    static bool RawExec(const RegisterLocation &location, const QString &statement)
    {
        bool done = false;
        {
            const bool postgres = location.IsShared();
            QSqlDatabase raw = QSqlDatabase::addDatabase(postgres ? QStringLiteral("QPSQL")
                                                                  : QStringLiteral("QSQLITE"),
                                                         QStringLiteral("raw"));
            raw.setDatabaseName(postgres ? location.database() : location.filePath());
            raw.setHostName(location.host());
            raw.setPort(location.port());
            raw.setUserName(location.user());
            raw.setPassword(location.password());
            done = raw.open() && QSqlQuery(raw).exec(statement);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        return done;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(server.Start(&error), qPrintable(error));
    }

    void entriesComeBackAsWritten_data();
    void entriesComeBackAsWritten();
    void holderOfAnMmsi_data() { entriesComeBackAsWritten_data(); }
    void holderOfAnMmsi();
    void manyWritersAtOnce_data() { entriesComeBackAsWritten_data(); }
    void manyWritersAtOnce();
    void serverGoneMidRun();
    void newerSchemaAndRefusedLogin_data() { entriesComeBackAsWritten_data(); }
    void newerSchemaAndRefusedLogin();
    void fileThatIsNoRegisterIsSetAside();
    void locations();
};

void TestRegister::entriesComeBackAsWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgres") << QStringLiteral("postgres");
}

void TestRegister::entriesComeBackAsWritten()
{
    QFETCH(QString, kind);
    UnitRegister unitRegister(Location(NewRegister(kind)), SpoolFolder());
    QVERIFY(unitRegister.Open());

    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-100);
    // Names and serial numbers are data, whatever they hold.
    const QString serial = QStringLiteral("A'; DROP TABLE transfers; --");
    RegisterEntry first = MakeEntry(serial, QStringLiteral("992351001"), start);
    first.unitName = QStringLiteral("Buoy \"North\"; 1=1 OR '%_'");
    first.records = QStringList{QStringLiteral("a.pdf"), QStringLiteral("b; c.pad")};
    for (int i = 0; i < 256; ++i)
        first.configuration.append(char(i));
    RegisterEntry second = MakeEntry(serial, QStringLiteral("992351002"), start.addSecs(10));
    second.kind = RegisterEntry::Kind::Send;
    second.result = RegisterEntry::Result::CutOff;
    second.mmsiBefore = QStringLiteral("992351001");
    second.mmsiReassigned = true;
    second.detail = QStringLiteral("AtoN settings went out, the schedule did not");
    second.configuration = first.configuration;
    const RegisterEntry other =
        MakeEntry(QStringLiteral("B"), QStringLiteral("992351003"), start.addSecs(20));
    for (const RegisterEntry &entry : {first, second, other, first})
        QCOMPARE(unitRegister.Record(entry), UnitRegister::Recorded::Written);

    QVector<RegisterEntry> found;
    QString error;
    QVERIFY2(unitRegister.History({serial, {}, {}, {}, 0}, &found, &error), qPrintable(error));
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0).id, second.id); // newest first
    QJsonObject expected = first.ToJson();
    QJsonObject read = found.at(1).ToJson();
    expected.remove(QStringLiteral("configuration"));
    read.remove(QStringLiteral("configuration"));
    QCOMPARE(read, expected);
    QVERIFY(found.at(0).mmsiReassigned);
    QCOMPARE(found.at(0).result, RegisterEntry::Result::CutOff);

    QVERIFY(unitRegister.History({{}, QStringLiteral("992351001"), {}, {}, 0}, &found, &error));
    QCOMPARE(found.size(), 2); // left with it, and found with it
    QVERIFY(unitRegister.History({{}, {}, start.addSecs(5), {}, 0}, &found, &error));
    QCOMPARE(found.size(), 2);
    QVERIFY(unitRegister.History({{}, {}, {}, {}, 1}, &found, &error));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0).id, other.id);

    // Any entry gives back its configuration byte for byte, by id or by the
    // start of one; LIKE's own characters match only themselves.
    RegisterEntry entry;
    QVERIFY(unitRegister.Find(first.id, &entry, &error));
    QCOMPARE(entry.configuration, first.configuration);
    QVERIFY(unitRegister.Find(second.id.left(13), &entry, &error));
    QCOMPARE(entry.id, second.id);
    QCOMPARE(entry.configuration, first.configuration);
    QVERIFY(unitRegister.Find(QStringLiteral("%%%%%%%%"), &entry, &error));
    QVERIFY(entry.id.isEmpty());
}

void TestRegister::holderOfAnMmsi()
{
    QFETCH(QString, kind);
    UnitRegister unitRegister(Location(NewRegister(kind)), SpoolFolder());
    QVERIFY(unitRegister.Open());
    const QDateTime t = QDateTime::currentDateTimeUtc().addSecs(-1000);
    const QString m1 = QStringLiteral("992351001");
    const QString m3 = QStringLiteral("992351003");
    const auto holder = [&](const QString &mmsi, const QString &except) {
        RegisterEntry found;
        QString error;
        if (!unitRegister.HolderOf(mmsi, except, &found, &error))
            return QStringLiteral("failed: ") + error;
        return found.serial;
    };

    unitRegister.Record(MakeEntry(QStringLiteral("A"), m1, t));
    unitRegister.Record(MakeEntry(QStringLiteral("B"), QStringLiteral("992351002"), t.addSecs(1)));
    QCOMPARE(holder(m1, QStringLiteral("B")), QStringLiteral("A"));
    QCOMPARE(holder(m1, QStringLiteral("A")), QString()); // its own
    // B was given M1 (the register no longer knows which of two holds it
    // best: the latest word wins).
    unitRegister.Record(MakeEntry(QStringLiteral("B"), m1, t.addSecs(2)));
    QCOMPARE(holder(m1, QStringLiteral("C")), QStringLiteral("B"));
    // A read afresh holds another; a read that learnt no MMSI changes nothing,
    // nor does an older entry arriving late from a spool.
    unitRegister.Record(MakeEntry(QStringLiteral("A"), m3, t.addSecs(3)));
    unitRegister.Record(MakeEntry(QStringLiteral("A"), QString(), t.addSecs(4)));
    unitRegister.Record(MakeEntry(QStringLiteral("A"), m1, t.addSecs(-5)));
    QCOMPARE(holder(m1, QStringLiteral("B")), QString());
    QCOMPARE(holder(m3, QStringLiteral("B")), QStringLiteral("A"));
}

void TestRegister::manyWritersAtOnce()
{
    QFETCH(QString, kind);
    const QString text = NewRegister(kind);
    const QString spool = SpoolFolder();
    constexpr int Writers = 8;
    constexpr int Each = 40;

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(WriterLocation), text);
    environment.insert(QLatin1String(WriterSpool), spool);
    environment.insert(QLatin1String(WriterPrefix), QStringLiteral("second-"));
    environment.insert(QLatin1String(WriterCount), QString::number(Each));
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationFilePath(), QStringList());

    // On a busy machine a writer may wait past the register's patience: its
    // entry then goes to the spool, and must arrive from there, once.
    std::atomic<int> lost{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w) {
        threads.emplace_back([&, w]() {
            UnitRegister unitRegister(Location(text), spool);
            unitRegister.Open();
            for (int i = 0; i < Each; ++i) {
                RegisterEntry entry = MakeEntry(QStringLiteral("S%1").arg(i % 5), QString());
                entry.id = QStringLiteral("w%1-%2").arg(w).arg(i);
                if (unitRegister.Record(entry) == UnitRegister::Recorded::Lost)
                    ++lost;
                // The same entry again, as a spool replayed twice gives it.
                if (i % 10 == 0 && unitRegister.Record(entry) == UnitRegister::Recorded::Lost)
                    ++lost;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QVERIFY(second.waitForFinished(120000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(lost.load(), 0);

    UnitRegister reader(Location(text), spool);
    QVERIFY(reader.Open());
    QCOMPARE(reader.SpoolWaiting(), 0);
    const QSet<QString> ids = Ids(reader);
    QCOMPARE(ids.size(), (Writers + 1) * Each);
    QVERIFY(ids.contains(QStringLiteral("second-0")) && ids.contains(QStringLiteral("w7-39")));
}

void TestRegister::serverGoneMidRun()
{
    const QString text = NewRegister(QStringLiteral("postgres"));
    const QString spool = SpoolFolder();
    UnitRegister unitRegister(Location(text), spool);
    unitRegister.SetRetryInterval(0);
    QSignalSpy notices(&unitRegister, &UnitRegister::Notice);
    QVERIFY(unitRegister.Open());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(unitRegister.Record(MakeEntry(QStringLiteral("A"), QString())),
                 UnitRegister::Recorded::Written);

    QString error;
    QVERIFY2(server.Stop(&error), qPrintable(error));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(unitRegister.Record(MakeEntry(QStringLiteral("A"), QString())),
                 UnitRegister::Recorded::Spooled);
    QVERIFY(notices.last().at(0).toString().contains(QStringLiteral("waits in")));
    RegisterEntry holder;
    QVERIFY(!unitRegister.HolderOf(QStringLiteral("992351001"), QString(), &holder, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(unitRegister.SpoolWaiting(), 4);

    // Back again: this program and another reach it at once; each waiting
    // entry arrives once.
    QVERIFY2(server.Start(&error), qPrintable(error));
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(WriterLocation), text);
    environment.insert(QLatin1String(WriterSpool), spool);
    environment.insert(QLatin1String(WriterPrefix), QStringLiteral("second-"));
    environment.insert(QLatin1String(WriterCount), QStringLiteral("1"));
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationFilePath(), QStringList());
    QCOMPARE(unitRegister.Record(MakeEntry(QStringLiteral("A"), QString())),
             UnitRegister::Recorded::Written);
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(Ids(unitRegister).size(), 3 + 4 + 1 + 1);
    QCOMPARE(unitRegister.SpoolWaiting(), 0);
}

void TestRegister::newerSchemaAndRefusedLogin()
{
    QFETCH(QString, kind);
    const QString text = NewRegister(kind);
    const RegisterLocation location = Location(text);
    {
        UnitRegister unitRegister(location, SpoolFolder());
        QVERIFY(unitRegister.Open());
        unitRegister.Record(MakeEntry(QStringLiteral("A"), QString()));
    }
    QVERIFY(RawExec(location, QStringLiteral("UPDATE register_meta SET value = '99' "
                                             "WHERE name = 'schema_version'")));
    UnitRegister newer(location, SpoolFolder());
    QSignalSpy notices(&newer, &UnitRegister::Notice);
    QVERIFY(!newer.Open());
    QVERIFY(notices.at(0).at(0).toString().contains(QStringLiteral("newer Vandrel")));
    // The transfer is not stopped, and the register not touched.
    QCOMPARE(newer.Record(MakeEntry(QStringLiteral("A"), QString())),
             UnitRegister::Recorded::Spooled);
    QVERIFY(RawExec(location, QStringLiteral("UPDATE register_meta SET value = '1' "
                                             "WHERE name = 'schema_version'")));
    UnitRegister again(location, SpoolFolder());
    QVERIFY(again.Open());
    QCOMPARE(Ids(again).size(), 2);

    if (!location.IsShared())
        return;
    // A refused login never shows the password, in a notice or the spool.
    const QString wrong = QStringLiteral("wr0ng-Pa55");
    QString refusedText = text;
    refusedText.replace(
        QString::fromLatin1(QUrl::toPercentEncoding(QLatin1String(PostgresServer::Password))),
        wrong);
    UnitRegister refused(Location(refusedText), SpoolFolder());
    QSignalSpy refusals(&refused, &UnitRegister::Notice);
    QVERIFY(!refused.Open());
    QCOMPARE(refused.Record(MakeEntry(QStringLiteral("A"), QString())),
             UnitRegister::Recorded::Spooled);
    for (const QList<QVariant> &notice : refusals)
        QVERIFY2(!notice.at(0).toString().contains(wrong), qPrintable(notice.at(0).toString()));
    QVERIFY(refusals.at(0).at(0).toString().contains(QStringLiteral("authentication")));
    for (const QFileInfo &file : QDir(SpoolFolder()).entryInfoList(QDir::Files)) {
        QFile spooled(file.filePath());
        QVERIFY(spooled.open(QIODevice::ReadOnly));
        QVERIFY(!spooled.readAll().contains(wrong.toUtf8()));
    }
}

void TestRegister::fileThatIsNoRegisterIsSetAside()
{
    const QString garbage = NewRegister(QStringLiteral("sqlite"));
    const QByteArray bytes = QByteArray("not a database at all\n").repeated(300);
    {
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const QString foreign = NewRegister(QStringLiteral("sqlite"));
    QVERIFY(RawExec(Location(foreign), QStringLiteral("CREATE TABLE cargo (x TEXT)")));

    for (const QString &path : {garbage, foreign}) {
        UnitRegister unitRegister(Location(path), SpoolFolder());
        QSignalSpy notices(&unitRegister, &UnitRegister::Notice);
        QVERIFY(unitRegister.Open());
        QCOMPARE(unitRegister.Record(MakeEntry(QStringLiteral("A"), QString())),
                 UnitRegister::Recorded::Written);
        const QStringList aside =
            QDir(scratch.path()).entryList({QFileInfo(path).fileName() + ".damaged-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(notices.size(), 1);
        const QString notice = notices.at(0).at(0).toString();
        QVERIFY2(notice.contains(path) && notice.contains(aside.first()), qPrintable(notice));
        if (path == garbage) {
            QFile kept(scratch.filePath(aside.first()));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), bytes);
        } else {
            QVERIFY(RawExec(Location(scratch.filePath(aside.first())),
                            QStringLiteral("SELECT x FROM cargo")));
        }
    }

    // A spool file that holds no entry is moved out of the way, not lost.
    QVERIFY(QDir().mkpath(SpoolFolder()));
    QFile stray(SpoolFolder() + QStringLiteral("/stray.entry"));
    QVERIFY(stray.open(QIODevice::WriteOnly) && stray.write("{\"register\":") > 0);
    stray.close();
    UnitRegister again(Location(foreign), SpoolFolder());
    QSignalSpy notices(&again, &UnitRegister::Notice);
    QVERIFY(again.Open());
    QCOMPARE(notices.size(), 1);
    QVERIFY(notices.at(0).at(0).toString().contains(QStringLiteral("holds no entry")));
    QVERIFY(QFile::exists(SpoolFolder() + QStringLiteral("/unreadable/stray.entry")));
}

void TestRegister::locations()
{
    RegisterLocation location;
    QString error;
    for (const char *bad : {"postgresql://u:pw@host/", "postgresql://u:pw@host:99999/db",
                            "mysql://u:pw@h/db", "postgresql://u:pw@h/db?sslmode=require;x",
                            "postgresql://u:pw@h/db?frob=1", "postgresql://u:pw@h/db?port=x"}) {
        QVERIFY2(!RegisterLocation::Parse(QLatin1String(bad), &location, &error), bad);
        QVERIFY2(!error.isEmpty() && !error.contains(QLatin1String("pw")), qPrintable(error));
    }
    QVERIFY(!RegisterLocation::Parse(scratch.path(), &location, &error)); // a folder

    QVERIFY(RegisterLocation::Parse(
        QStringLiteral("postgresql://team:pa%3Ass@db.example:6543/aton?sslmode=require"), &location,
        &error));
    QCOMPARE(location.password(), QStringLiteral("pa:ss"));
    QCOMPARE(location.options(), QStringLiteral("sslmode=require;connect_timeout=5"));
    QCOMPARE(location.Display(), QStringLiteral("postgresql://team@db.example:6543/aton"));

    // The command line wins over the environment, which wins over the setting.
    qputenv("VANDREL_REGISTER", scratch.filePath(QStringLiteral("env.sqlite")).toUtf8());
    QVERIFY(RegisterLocation::Choose(QString(), QStringLiteral("/x/setting.sqlite"), &location,
                                     &error));
    QCOMPARE(location.filePath(), scratch.filePath(QStringLiteral("env.sqlite")));
    QVERIFY(
        RegisterLocation::Choose(QStringLiteral("/x/option.sqlite"), QString(), &location, &error));
    QCOMPARE(location.filePath(), QStringLiteral("/x/option.sqlite"));
    qunsetenv("VANDREL_REGISTER");
    QVERIFY(RegisterLocation::Choose(QString(), QStringLiteral("/x/setting.sqlite"), &location,
                                     &error));
    QCOMPARE(location.filePath(), QStringLiteral("/x/setting.sqlite"));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(WriterLocation))
        return WriterMain(argc, argv);
    QCoreApplication application(argc, argv);
    TestRegister test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_register.moc"

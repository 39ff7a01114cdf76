#include "worksheet/worksheet_file.h"

#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "navigation/field_layouts.h"
#include "platform/edit_mask.h"

namespace worksheet {

using navigation::kInterceptLayout;
using navigation::kThreeDigitLayout;
using navigation::kTwoDigitLayout;

WorksheetError::WorksheetError(const QString& message, const QString& reason)
    : std::runtime_error(message.toStdString()), message_(message), reason_(reason.isEmpty() ? message : reason)
{
}

namespace {

// The three layouts' masks, made once.
const platform::EditMask& Mask(const char* layout)
{
    static const platform::EditMask twoDigit(QString::fromUtf8(kTwoDigitLayout).toStdU32String());
    static const platform::EditMask threeDigit(QString::fromUtf8(kThreeDigitLayout).toStdU32String());
    static const platform::EditMask intercept(QString::fromUtf8(kInterceptLayout).toStdU32String());
    if (layout == kTwoDigitLayout)
        return twoDigit;
    if (layout == kThreeDigitLayout)
        return threeDigit;
    if (layout == kInterceptLayout)
        return intercept;
    static thread_local std::optional<platform::EditMask> other;
    other.emplace(QString::fromUtf8(layout).toStdU32String());
    return *other;
}

QString Quoted(const QString& text) { return QStringLiteral("\u201D%1\u201D").arg(text); }

// Reads the members of one JSON object, naming each by its path.
class Reader {
public:
    Reader(const QJsonObject& object, QString path) : object_(object), path_(std::move(path)) {}

    QString name(const QString& key) const { return path_.isEmpty() ? key : path_ + QLatin1Char('.') + key; }

    QJsonValue value(const QString& key) const
    {
        const auto it = object_.constFind(key);
        if (it == object_.constEnd())
            throw WorksheetError(QStringLiteral("kenttä %1 puuttuu").arg(Quoted(name(key))));
        return *it;
    }

    Reader object(const QString& key) const
    {
        const QJsonValue v = value(key);
        if (!v.isObject())
            throw WorksheetError(QStringLiteral("kentän %1 pitää olla olio { … }").arg(Quoted(name(key))));
        return Reader(v.toObject(), name(key));
    }

    QString text(const QString& key) const
    {
        const QJsonValue v = value(key);
        if (!v.isString())
            throw WorksheetError(QStringLiteral("kentän %1 pitää olla teksti").arg(Quoted(name(key))));
        return v.toString();
    }

    bool boolean(const QString& key) const
    {
        const QJsonValue v = value(key);
        if (!v.isBool())
            throw WorksheetError(QStringLiteral("kentän %1 pitää olla true tai false").arg(Quoted(name(key))));
        return v.toBool();
    }

    // A text in one of the field layouts, as the field shows it.
    QString field(const QString& key, const char* layout, const char* example) const
    {
        const QString shown = text(key);
        if (!FitsLayout(layout, shown))
            throw WorksheetError(QStringLiteral("kentän %1 teksti %2 ei sovi kentän muotoon (esimerkiksi %3)")
                                     .arg(Quoted(name(key)), Quoted(shown), Quoted(QString::fromUtf8(example))));
        return shown;
    }

    QString hemisphere(const QString& key, const char* a, const char* b) const
    {
        const QString letter = text(key);
        if (!letter.isEmpty() && letter != QLatin1String(a) && letter != QLatin1String(b))
            throw WorksheetError(QStringLiteral("kentän %1 pallonpuolisko %2 ei ole %3, %4 eikä tyhjä")
                                     .arg(Quoted(name(key)), Quoted(letter), QLatin1String(a), QLatin1String(b)));
        return letter;
    }

private:
    QJsonObject object_;
    QString path_;
};

std::string S(const QString& text) { return text.toStdString(); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

navigation::PositionTexts ReadPosition(const Reader& r)
{
    return {S(r.field(QStringLiteral("lat"), kTwoDigitLayout, "60°00,0'")),
            S(r.hemisphere(QStringLiteral("ns"), "N", "S")),
            S(r.field(QStringLiteral("lon"), kThreeDigitLayout, "024°30,0'")),
            S(r.hemisphere(QStringLiteral("ew"), "E", "W"))};
}

navigation::SightTexts ReadSight(const Reader& r)
{
    return {S(r.field(QStringLiteral("dec"), kTwoDigitLayout, "20°00,0'")),
            S(r.hemisphere(QStringLiteral("ns"), "N", "S")),
            S(r.field(QStringLiteral("lha"), kThreeDigitLayout, "030°00,0'"))};
}

QJsonObject PositionObject(const navigation::PositionTexts& p)
{
    return {{QStringLiteral("lat"), Q(p.lat)},
            {QStringLiteral("ns"), Q(p.ns)},
            {QStringLiteral("lon"), Q(p.lon)},
            {QStringLiteral("ew"), Q(p.ew)}};
}

QJsonObject SightObject(const navigation::SightTexts& s)
{
    return {{QStringLiteral("dec"), Q(s.dec)}, {QStringLiteral("ns"), Q(s.ns)}, {QStringLiteral("lha"), Q(s.lha)}};
}

QString FileName(const QString& path) { return QFileInfo(path).fileName(); }

} // namespace

bool FitsLayout(const char* layout, const QString& shown)
{
    return Mask(layout).fits(shown.toStdU32String());
}

QString InterceptFieldText(const QString& shown)
{
    return QString::fromStdU32String(Mask(kInterceptLayout).textOf(shown.toStdU32String()));
}

QString InterceptShownText(const QString& fieldText)
{
    return Q(navigation::InterceptShownText(S(fieldText)));
}

Worksheet ParseWorksheet(const QByteArray& bytes)
{
    if (bytes.size() > kMaxFileSize)
        throw WorksheetError(QStringLiteral("tiedosto on yli 64 KiB, liian suuri Kulmion-lomakkeeksi"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw WorksheetError(QStringLiteral("tiedosto ei ole JSON-muotoinen (%1, merkki %2)")
                                 .arg(error.errorString())
                                 .arg(error.offset));
    if (!document.isObject())
        throw WorksheetError(QStringLiteral("tiedosto ei ole Kulmion-lomake (JSON-olio puuttuu)"));
    const Reader root(document.object(), QString());
    const QJsonValue version = root.value(QStringLiteral("kulmion"));
    if (!version.isDouble())
        throw WorksheetError(QStringLiteral("kentän %1 pitää olla lomakkeen versionumero").arg(Quoted(QStringLiteral("kulmion"))));
    if (version.toDouble() != kFormatVersion)
        throw WorksheetError(QStringLiteral("lomakkeen versio %1 ei ole tuettu: tämä ohjelma lukee version %2")
                                 .arg(version.toDouble())
                                 .arg(kFormatVersion));

    Worksheet sheet;
    navigation::WorksheetInputs& in = sheet.inputs;
    in.dr = ReadPosition(root.object(QStringLiteral("dr")));
    in.sight1 = ReadSight(root.object(QStringLiteral("sight1")));
    in.dr2 = ReadPosition(root.object(QStringLiteral("dr2")));
    in.sight2 = ReadSight(root.object(QStringLiteral("sight2")));
    in.intercept1 = S(InterceptFieldText(root.field(QStringLiteral("intercept1"), kInterceptLayout, "+05,0'")));
    in.intercept2 = S(InterceptFieldText(root.field(QStringLiteral("intercept2"), kInterceptLayout, "-03,2'")));
    const Reader computed = root.object(QStringLiteral("computed"));
    sheet.computed.sight1 = computed.boolean(QStringLiteral("sight1"));
    sheet.computed.sight2 = computed.boolean(QStringLiteral("sight2"));
    sheet.computed.fix = computed.boolean(QStringLiteral("fix"));
    return sheet;
}

QByteArray SerializeWorksheet(const Worksheet& sheet, const ShownResults* results)
{
    const navigation::WorksheetInputs& in = sheet.inputs;
    QJsonObject root{
        {QStringLiteral("kulmion"), kFormatVersion},
        {QStringLiteral("dr"), PositionObject(in.dr)},
        {QStringLiteral("sight1"), SightObject(in.sight1)},
        {QStringLiteral("dr2"), PositionObject(in.dr2)},
        {QStringLiteral("sight2"), SightObject(in.sight2)},
        {QStringLiteral("intercept1"), InterceptShownText(Q(in.intercept1))},
        {QStringLiteral("intercept2"), InterceptShownText(Q(in.intercept2))},
        {QStringLiteral("computed"), QJsonObject{{QStringLiteral("sight1"), sheet.computed.sight1},
                                                 {QStringLiteral("sight2"), sheet.computed.sight2},
                                                 {QStringLiteral("fix"), sheet.computed.fix}}},
    };
    if (results)
        root.insert(QStringLiteral("results"), QJsonObject{{QStringLiteral("hc1"), results->hc1},
                                                           {QStringLiteral("zn1"), results->zn1},
                                                           {QStringLiteral("hc2"), results->hc2},
                                                           {QStringLiteral("zn2"), results->zn2},
                                                           {QStringLiteral("fixLat"), results->fixLat},
                                                           {QStringLiteral("fixLon"), results->fixLon}});
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // What is written must open again.
    ParseWorksheet(bytes);
    return bytes;
}

Worksheet ReadWorksheetFile(const QString& path)
{
    const QString name = FileName(path);
    auto refuse = [&name](const QString& reason) {
        return WorksheetError(QStringLiteral("Lomaketta %1 ei voi avata: %2.").arg(name, reason), reason);
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw refuse(file.errorString());
    // One byte more than allowed tells a file that is too large.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        throw refuse(file.errorString());
    try {
        return ParseWorksheet(bytes);
    } catch (const WorksheetError& e) {
        throw refuse(e.reason());
    }
}

void WriteWorksheetFile(const QString& path, const QByteArray& bytes)
{
    const QString name = FileName(path);
    auto refuse = [&name](const QString& reason) {
        return WorksheetError(QStringLiteral("Lomaketta %1 ei voi tallentaa: %2.").arg(name, reason), reason);
    };
    // Unbuffered, so that a write that does not go through whole (a full
    // disk) is seen here: a buffered QSaveFile can commit a file its last
    // flush cut short.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw refuse(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw refuse(QStringLiteral("kaikkea ei voitu kirjoittaa (levy on ehkä täynnä)"));
    }
    if (!file.commit())
        throw refuse(file.errorString());
}

} // namespace worksheet

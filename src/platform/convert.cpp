/*
 * Converts between the model's bytes and Qt's strings. The memo functions add line end changes on
 * the Qt side, after decoding or before encoding; message texts try UTF-8 first and fall back to
 * FromModel.
 */
#include "platform/convert.h"

#include <QFile>
#include <QStringDecoder>

#include "model/cp1252.h"

namespace tirnel {

QString FromModel(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes)
        text.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(byte)))));
    return text;
}

std::string ToModel(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // UCS-4 makes a character outside the BMP one code, so it becomes one byte and not two.
    for (const char32_t code : text.toUcs4())
        bytes.push_back(UnicodeToCp1252(code));
    return bytes;
}

QString MemoFromModel(std::string_view bytes)
{
    QString text = FromModel(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

std::string MemoToModel(const QString& text)
{
    QString lines = text;
    // A line break typed with Shift+Enter, or a pasted CR LF, is a line break all the same.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QChar::LineSeparator, u'\n');
    lines.replace(QChar::ParagraphSeparator, u'\n');
    // Runs last, when no CR LF is left; an earlier one would come out as CR CR LF.
    lines.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return ToModel(lines);
}

QString MessageText(std::string_view text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder runs on the conversion to QString, so hasError() has a meaning only after this
    // line.
    QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError())
        return decoded;
    return FromModel(text);
}

std::string PathToModel(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace tirnel

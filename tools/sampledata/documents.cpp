#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>

#include "sampledata/output.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

constexpr struct {
    const char* file;
    const char* markdown;
} kDocuments[] = {
    {"security.pdf",
     "# Sheetmart security features\n\n"
     "KEST! talks to Sheetmart only over an encrypted connection, and only after it has checked "
     "the service's certificate.\n\n"
     "Your password is kept on your computer only if you ask for that. It is stored encrypted, as "
     "is the answer to your hint question, and neither appears in the network log.\n\n"
     "An update is installed only if it bears the publisher's signature."},
    {"privacy.pdf",
     "# Sheetmart privacy policy\n\n"
     "*This sample stands in for the policy of whoever runs the service.*\n\n"
     "KEST! sends Sheetmart what you enter for your account, the areas that you search, the names "
     "of the files that you download, and its own version number. Your maps, routes and waypoints "
     "stay on your computer."},
};

QByteArray MakePdf(const QString& markdown) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QTextDocument text;
    text.setMarkdown(markdown);
    text.print(&writer);
    return pdf.data();
}

}  // namespace

void WriteDocuments(const Path& folder) {
    for (const auto& [file, markdown] : kDocuments)
        WriteFile(folder / "PDF" / file, AsBytes(MakePdf(markdown).toStdString()));
}

}  // namespace kest::sample

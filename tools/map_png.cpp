// tirnel-map-png AREA OUT LEVEL ZOOM labels|no-labels one-level|all-levels: the PNG picture of one
// level of the map or of all of them, for `tirnel-area map --png`, which starts it with words it has
// checked. Messages go to standard error; the exit status is 1 on a failure.

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdlib>
#include <iostream>
#include <string>

#include "areafile/reader.h"
#include "map/map_painter.h"
#include "mapcore/map_state.h"
#include "mapcore/map_svg.h"

using namespace tirnel;

namespace {

class ErrorsOnly : public MessageDisplay {
public:
    void ShowMessage(MessageKind kind, std::string_view text) override
    {
        if (kind == MessageKind::Error)
            failed = true;  // tirnel-area has reported the reader's messages already
        (void)text;
    }
    bool failed = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::cerr << "usage: tirnel-map-png AREA OUT LEVEL ZOOM labels|no-labels one-level|all-levels\n";
        return 2;
    }
    // No window is ever shown: the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AreaModel area;
    NoStatus status;
    ErrorsOnly messages;
    const ReadResult read = ReadArea(area, argv[1], status, messages);
    if (read == ReadResult::CannotOpen || read == ReadResult::NotAnArea)
        return 1;
    MapPictureOptions options;
    options.Level = static_cast<std::int32_t>(std::strtol(argv[3], nullptr, 10));
    options.Zoom = static_cast<int>(std::strtol(argv[4], nullptr, 10));
    options.Labels = std::string(argv[5]) == "labels";
    options.AllLevels = std::string(argv[6]) == "all-levels";
    MapState state;
    int drawn = options.Zoom;
    const QImage image = MapPicture(area, state, options, &drawn);
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (image.isNull()) {
        std::cerr << "error: Cannot write " << argv[2] << ": the picture would be too large.\n";
        return 1;
    }
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::cerr << "error: Cannot write " << argv[2] << ": " << file.errorString().toStdString() << ".\n";
        return 1;
    }
    if (drawn != options.Zoom)
        std::cerr << "note: " << SmallerPictureNote(argv[2], drawn) << '\n';
    return 0;
}

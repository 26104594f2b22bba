#pragma once
// GIF pictures: reads GIF87a/GIF89a with its own LZW decoder and shows the first frame. Pictures that load
// the same data share the decoded frames.
#include <QImage>
#include <QObject>

#include <memory>

class QIODevice;
class QPainter;
class QRect;

namespace core {

class TGIFData;
class TMPTimerPool;

class TGIFImage : public QObject {
    Q_OBJECT
public:
    explicit TGIFImage(QObject* parent = nullptr);
    ~TGIFImage() override;

    // nullptr clears; another TGIFImage shares its data and frame; any other object raises
    // EInvalidGraphicOperation "Cannot assign to TGIFImage".
    void Assign(const QObject* source);
    void Draw(QPainter& painter, const QRect& rect) const;
    bool Empty() const;
    // The logical screen size of the data (0 without data).
    int Width() const;
    int Height() const;
    void SetWidth(int value);
    void SetHeight(int value);

    // Loads the bytes from the stream's position to its end.
    void LoadFromStream(QIODevice& stream);
    void LoadFromBytes(const QByteArray& bytes);
    // Writes the loaded bytes unchanged; without bytes raises EInvalidGraphicOperation "No GIF data".
    void SaveToStream(QIODevice& stream) const;
    // The stored form: a 4-byte little-endian length, then the bytes.
    void ReadData(QIODevice& stream);
    void WriteData(QIODevice& stream) const;
    QByteArray Bytes() const;

    // 0 when the data do not parse (ParseError() then tells why), else the frames decoded.
    int FrameCount() const;
    int FrameIndex() const { return m_frame; }
    void SelectFrame(int index);
    void NextFrame();
    // A frame's picture and delay (hundredths of a second, div 10); an index out of range raises
    // EInvalidGraphicOperation "Invalid frame number %d (0..%d)".
    QImage FrameImage(int index) const;
    int FrameDelay(int index) const;
    // The current frame's picture; null without a current frame.
    QImage CurrentImage() const;
    QString ParseError() const;
    int TriggerHandle() const { return m_trigger; }

    // The pool that would animate all GIF pictures; exists while any picture does.
    static TMPTimerPool* SharedPool();

signals:
    void Changed();

private:
    void Clear();

    std::shared_ptr<TGIFData> m_data;
    int m_frame = -1;
    int m_width = 0;
    int m_height = 0;
    int m_trigger = -1;
};

// Adds the GIF reader to the picture formats (extension "GIF").
void RegisterGIFPicture();
// Decodes the first frame; a null image when the bytes are not a GIF this reader can show.
QImage LoadGIF(const QByteArray& bytes, QString* error = nullptr);

} // namespace core

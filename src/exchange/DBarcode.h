#pragma once
// The barcode component: a text turned into the picture of a barcode in one of ten symbologies, with its
// check character, the human-readable text under the bars and four rotations. Each symbology is a table
// of symbols; the text becomes a string of symbol names, and measuring and drawing walk those symbols.
#include <QColor>
#include <QFlags>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;
class QRect;

namespace exchange {

enum TBarcodeStyle {
    bsCode39,
    bsCode128A,
    bsCode128B,
    bsCode128C,
    bsCode25Interleaved,
    bsCodabar,
    bsEAN8,
    bsEAN13,
    bsUPCA,
    bsUPCE
};
enum TBarcodeRotation { br0, br90, br180, br270 };
enum TBarcodeOption { boShowText = 1, boCheckCRC = 2 };
Q_DECLARE_FLAGS(TBarcodeOptions, TBarcodeOption)
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// One symbol of a symbology: its name in symbol strings, its element count (0: the style's default), its
// check value (-1 for guards and the Interleaved 2 of 5 start and stop) and its element widths in modules,
// bar first; a width of 0 is an empty bar, so that a pattern beginning with a space begins on a bar.
struct TBarcodeSymbol {
    QString name;
    std::int32_t count = 0;
    std::int32_t value = 0;
    std::uint8_t widths[16] = {};
};

// The symbols of a style, in table order; built once, shared by every instance.
const std::vector<TBarcodeSymbol>& BarcodeTable(TBarcodeStyle style);

class TDuckBarcode : public QObject {
    Q_OBJECT
public:
    explicit TDuckBarcode(QObject* owner = nullptr);
    ~TDuckBarcode() override;

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    TBarcodeStyle Style() const { return m_style; }
    void SetStyle(TBarcodeStyle value);
    TBarcodeRotation Rotation() const { return m_rotation; }
    void SetRotation(TBarcodeRotation value);
    QString Text() const { return m_text; }
    void SetText(const QString& value);
    // A 2- or 5-digit supplement of EAN-13 and UPC-A.
    QString AddOn() const { return m_addOn; }
    void SetAddOn(const QString& value);
    // The height of the picture (its width when turned by 90 or 270 degrees).
    double HeightMM() const { return m_heightMM; }
    void SetHeightMM(double value);
    QColor ColorBar() const { return m_colorBar; }
    void SetColorBar(const QColor& value);
    QColor ColorBK() const { return m_colorBK; }
    void SetColorBK(const QColor& value);
    const QFont& Font() const { return m_font; }
    void SetFont(const QFont& value);
    // The width of one module in device pixels; below 1 is drawn as 1.
    int Density() const { return m_density; }
    void SetDensity(int value);
    // Kept and published only: the module width comes from Density.
    double BarWidthMM() const { return m_barWidthMM; }
    void SetBarWidthMM(double value);
    TBarcodeOptions Options() const { return m_options; }
    void SetOptions(TBarcodeOptions value);

    // Runs after any property changed, with the component as sender.
    std::function<void(QObject* sender)> OnChange;

    // A new picture of the barcode at the screen's resolution, the caller's to keep; "Error" written on
    // it when the text is refused.
    QImage GetBitmap();

    // The steps GetBitmap takes, in its order; GetSize and DrawBarcode use the font measured by it.
    void PrepareText();
    bool CheckCRC();
    void EncodeText();
    // Width and height in pixels at the device's resolution (the screen's without one).
    QSize GetSize(const QPaintDevice* device = nullptr);
    void DrawBarcode(QPainter& canvas, const QRect& rect);

    // The text after the style's adjustments and the check character, as printed under the bars.
    QString WorkingText() const { return m_working; }

private:
    struct Medidas;
    void Changed();
    int BarcodeWidth();
    int largura(const std::vector<int>& simbolos, TBarcodeStyle tabela) const;
    void mede(const QPaintDevice& device);
    void desenhaReto(QPainter& canvas, const QRect& rect);
    int DrawSymbols(QPainter& canvas, const std::vector<int>& simbolos, TBarcodeStyle tabela, int left,
                    int top, int bottom);
    void escreve(QPainter& canvas, const QString& texto, int x, int top);
    int larguraTexto(const QString& texto) const;
    void texto(QPainter& canvas, int left, int right, int bottom, int wSS, int wCC);

    TAlignment m_alignment = taCenter;
    TBarcodeStyle m_style = bsCode39;
    TBarcodeRotation m_rotation = br0;
    QString m_text;
    QString m_addOn;
    double m_heightMM = 20.0;
    QColor m_colorBar = Qt::black;
    QColor m_colorBK = Qt::white;
    QFont m_font;
    int m_density = 1;
    double m_barWidthMM = 0.2;
    TBarcodeOptions m_options = TBarcodeOptions(boShowText) | boCheckCRC;

    // Working state of the last GetBitmap.
    QString m_working;
    std::vector<int> m_simbolos;      // the main symbol, as entries of the style's table
    std::vector<int> m_simbolosAddOn; // the add-on, as entries of the UPC-E table
    int m_larguraAddOn = 0;
    int m_larguraX = 0;    // of "X" in the font
    int m_alturaTexto = 0; // of "0" in the font
    int m_guarda = 0;      // how far the guard bars reach below the others
    int m_gap = 2;         // between the bars and the text
    int m_dpi = 96;        // of the picture's device, for the font
};

} // namespace exchange

Q_DECLARE_OPERATORS_FOR_FLAGS(exchange::TBarcodeOptions)

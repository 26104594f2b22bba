/*
 * Builds a fixed help page of shortcut keys out of plain Qt widgets, with no data behind it. Small
 * helpers make the key caps, texts, colour squares and lookup button, and one of them joins keys
 * and texts into a titled group. The constructor places the groups in two columns above a footer
 * with the closing button. The widgets get their parent on creation, so Qt frees them with the
 * page.
 */
#include "AjudaCupom.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace editions {

namespace ajuda {

// A key cap: a button that does nothing.
QPushButton* tecla(QWidget* pai, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    // Tab and clicks pass the key caps by, so they never take the keyboard from the closing
    // button.
    b->setFocusPolicy(Qt::NoFocus);
    // One common width, measured on a long caption, lines the keys up from group to group. A
    // caption longer than this one would be cut, so it must be changed along with any longer key.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("&Cancela Último")) + 16);
    return b;
}

// Line breaks come from the caller, one string to a line; the label does not wrap by itself.
QLabel* texto(QWidget* pai, const QStringList& linhas) {
    return new QLabel(linhas.join(QLatin1Char('\n')), pai);
}

QFrame* quadrado(QWidget* pai, const QColor& cor) {
    auto* q = new QFrame(pai);
    q->setFixedSize(16, 16);
    q->setFrameShape(QFrame::Box);
    // Without this a plain frame leaves its background to the parent and the colour would not
    // show. The fill uses the palette's Window role, which is why that role is set below.
    q->setAutoFillBackground(true);
    QPalette p = q->palette();
    p.setColor(QPalette::Window, cor);
    q->setPalette(p);
    return q;
}

// The button of a lookup field: a small raised box with its arrow.
QLabel* botaoDeConsulta(QWidget* pai) {
    QPixmap figura(18, 18);
    // A new pixmap has undefined content until it is filled.
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setPen(Qt::gray);
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    // A one-pixel outline adds a pixel to each side's length, so 17 by 17 covers the whole 18 by
    // 18 figure.
    p.drawRect(0, 0, 17, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The arrow points down: its top edge runs from x 5 to 13 and its tip is at x 9, the middle of
    // the 18 pixels.
    const QPointF seta[] = {{5, 7}, {13, 7}, {9, 12}};
    p.drawPolygon(seta, 3);
    // Painting must be over before the label takes the pixmap.
    p.end();
    auto* l = new QLabel(pai);
    l->setPixmap(figura);
    return l;
}

// A group of keys and their texts, one row each.
QGroupBox* grupo(QWidget* pai, const QString& titulo, const QList<std::pair<QString, QStringList>>& linhas) {
    auto* g = new QGroupBox(titulo, pai);
    auto* grade = new QGridLayout(g);
    int l = 0;
    for (const auto& [tec, txt] : linhas) {
        // Aligned to the top, the key stays beside the first line when its text has several.
        grade->addWidget(tecla(g, tec), l, 0, Qt::AlignTop);
        grade->addWidget(texto(g, txt), l, 1);
        ++l;
    }
    // Spare width goes to the texts; the key column stays as narrow as its caps.
    grade->setColumnStretch(1, 1);
    return g;
}

} // namespace ajuda

// Nothing here is refreshed later: a change of a shortcut in the sale screens has to be repeated
// in these texts by hand.
TFAjuda::TFAjuda(QWidget* owner) : vcl::TForm(owner) {
    using namespace ajuda;
    setObjectName(QStringLiteral("FAjuda"));
    SetCaption(QStringLiteral("Sistema de Valdora - Teclas de Atalho"));
    SetFormStyle(vcl::fsStayOnTop);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    SetPosition(vcl::poScreenCenter);

    auto* registro = new QGroupBox(QStringLiteral("Registro Automático"), this);
    {
        auto* grade = new QGridLayout(registro);
        // The explanation spans both columns; the rows below it split into square and meaning.
        grade->addWidget(texto(registro, {QStringLiteral("Registra automaticamente o item após "),
                                          QStringLiteral("a saida do campo Quantidade estan-"),
                                          QStringLiteral("do o Quadrado da cor Amarela")}),
                         0, 0, 1, 2);
        grade->addWidget(quadrado(registro, Qt::yellow), 1, 0);
        grade->addWidget(new QLabel(QStringLiteral("Registro Automático Habilitado"), registro), 1, 1);
        grade->addWidget(quadrado(registro, QColor(0x00, 0x80, 0x80)), 2, 0);
        grade->addWidget(new QLabel(QStringLiteral("Registro Automático Desabilitado"), registro), 2, 1);
        grade->setColumnStretch(1, 1);
    }
    // A row pairs a key with a list of lines. A leading asterisk, as at F1 and F3, refers to the
    // footer's note that the key depends on the system's configuration.
    QGroupBox* produto =
        grupo(this, QStringLiteral("Teclas de Atalho no Campo Produto"),
              {{QStringLiteral("F1"), {QStringLiteral("* Permite digitar quantidade/valor unitário")}},
               {QStringLiteral("F2"), {QStringLiteral("+ letra acessa consulta de produtos")}},
               {QStringLiteral("F3"), {QStringLiteral("* Acessa a tela dos Dados de Fechamento")}},
               {QStringLiteral("F4"), {QStringLiteral("Acessa Cadastro de Produtos")}},
               {QStringLiteral("F5"), {QStringLiteral("Abre o cupom e inicia a venda")}},
               {QStringLiteral("F9"), {QStringLiteral("Busca Preço de Venda 3 do Produto")}},
               {QStringLiteral("F11"), {QStringLiteral("Busca Preço de Venda 1 do Produto")}},
               {QStringLiteral("F12"), {QStringLiteral("Busca Preço de Venda 2 do Produto")}}});
    // The sentence is split by hand, with a hyphen inside a word, so both strings must be edited
    // together.
    QGroupBox* valor = grupo(this, QStringLiteral("Teclas de Atalho no Campo Valor Unitário"),
                             {{QStringLiteral("F2"), {QStringLiteral("Calcula valor apartir das medidas digi-"),
                                                      QStringLiteral("tadas e do preço por m² do produto")}}});
    auto* campos = new QGroupBox(QStringLiteral("Teclas de Atalho nos Campos Cliente, Vendedor e Forma Pagto"),
                                 this);
    {
        // Laid out by hand because its key cell holds two widgets, the F2 cap and the lookup
        // button, where grupo places a single cap.
        auto* grade = new QGridLayout(campos);
        auto* f2 = new QHBoxLayout;
        f2->addWidget(tecla(campos, QStringLiteral("F2")));
        f2->addWidget(botaoDeConsulta(campos));
        grade->addLayout(f2, 0, 0, Qt::AlignTop);
        grade->addWidget(texto(campos, {QStringLiteral("+ letra acessa consulta de produtos ou"),
                                        QStringLiteral("apenas clicando no botão do campo")}),
                         0, 1);
        grade->setColumnStretch(1, 1);
    }
    auto* botoes = new QGroupBox(this);
    {
        auto* grade = new QGridLayout(botoes);
        const std::pair<const char*, const char*> linhas[] = {{"&Cancela Último", "> Cancela Último Cupom"},
                                                              {"&Cancela Items", "> Cancela Item do Cupom"}};
        int l = 0;
        for (const auto& [botao, txt] : linhas) {
            // These captions are narrow strings with accented letters, so they need decoding as
            // UTF-8; Latin-1 would garble "Último".
            QPushButton* b = tecla(botoes, QString::fromUtf8(botao));
            b->setToolTip(QStringLiteral("Cancela Atual/Último Cupom Fiscal Emitido"));
            grade->addWidget(b, l, 0);
            grade->addWidget(new QLabel(QString::fromUtf8(txt), botoes), l, 1);
            ++l;
        }
        grade->setColumnStretch(1, 1);
    }
    Voltar = new QPushButton(QStringLiteral("Voltar"), this);
    Voltar->setObjectName(QStringLiteral("Voltar"));
    Voltar->setFlat(true);
    // Close reaches FormClose, which hides the page, so the same one can be shown again.
    connect(Voltar, &QPushButton::clicked, this, [this] { Close(); });

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(registro);
    esquerda->addWidget(produto);
    auto* direita = new QVBoxLayout;
    direita->addWidget(valor);
    direita->addWidget(campos);
    direita->addWidget(botoes);
    // Takes up the height left beside the longer product group, so the groups on the right are not
    // stretched.
    direita->addStretch();
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(esquerda);
    colunas->addLayout(direita);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("* Estando o sistema configurado para esta opção"), this), 1);
    rodape->addWidget(Voltar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(colunas);
    tudo->addLayout(rodape);
}

} // namespace editions

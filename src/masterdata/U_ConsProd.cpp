/*
 * Looks up one product at a time in the form's own table and shows the result in labels, writing
 * nothing back. Enter, or leaving a filled field, runs Consulta, which turns the text into a
 * search key through CodigoProcurado, fills or clears the labels and empties the field for the
 * next code. FormShow opens the table, and Consulta opens it again if it finds it closed.
 */
#include "U_ConsProd.h"

#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

TF_ConsProd::TF_ConsProd(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TF_ConsProd"));
    SetCaption(QStringLiteral("Consulta de Produtos"));
    SetFormStyle(vcl::fsMDIChild);
    SetBorderStyle(vcl::bsSingle);
    SetPosition(vcl::poScreenCenter);

    Produtos = new bde::Table(this);
    Produtos->SetTableName(QStringLiteral("ACADPROD.DB"));

    auto* titulo = new QLabel(QStringLiteral("Consulta de Produtos"), this);
    titulo->setAlignment(Qt::AlignCenter);
    QFont fonte = titulo->font();
    fonte.setPointSize(fonte.pointSize() + 6);
    fonte.setBold(true);
    titulo->setFont(fonte);
    titulo->setFrameShape(QFrame::Panel);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto* grade = new QGridLayout;
    auto* lDigite = new QLabel(QStringLiteral("Digite o Código:"), this);
    lDigite->setBuddy(Edit1);
    grade->addWidget(lDigite, 0, 0);
    grade->addWidget(Edit1, 0, 1);
    // Adds one caption and value row. It captures by reference and is called only inside this
    // constructor, while `grade` is in scope; the code field holds row 0, so these rows start at
    // 1.
    auto valor = [&](const QString& rotulo, const char* nome, int linha) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        l->setMinimumWidth(fontMetrics().averageCharWidth() * 44);
        grade->addWidget(new QLabel(rotulo, this), linha, 0);
        grade->addWidget(l, linha, 1);
        return l;
    };
    LabelCodigo = valor(QStringLiteral("Código:"), "LabelCodigo", 1);
    LabelDescricao = valor(QStringLiteral("Descrição:"), "LabelDescricao", 2);
    LabelUnidade = valor(QStringLiteral("Unidade:"), "LabelUnidade", 3);
    LabelMarca = valor(QStringLiteral("Marca:"), "LabelMarca", 4);
    LabelPreco = valor(QStringLiteral("Preço de Venda:"), "LabelPreco", 5);
    SpeedButton1 = new QPushButton(QStringLiteral("&Sair"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setAutoDefault(false);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Close(); });

    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addLayout(grade);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(SpeedButton1);
    v->addLayout(baixo);

    OnKeyDown(Edit1, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // A zeroed key counts as handled, so Enter is not processed further.
        key = 0;
        Consulta();
    });
    // Leaving an empty field looks nothing up: the user is on the way out ("&Sair") or elsewhere.
    OnExit(Edit1, [this] {
        // The visibility test keeps the loss of focus that comes with hiding the window from
        // starting a lookup.
        if (isVisible() && !Edit1->text().trimmed().isEmpty()) Consulta();
    });
}

void TF_ConsProd::FormShow() {
    if (!Produtos->Active()) Produtos->Open();
    Edit1->setFocus();
}

void TF_ConsProd::FormClose(vcl::TCloseAction& action) {
    action = vcl::caFree;
}

QString TF_ConsProd::CodigoProcurado(const QString& digitado, bool oitoEDezesseis) {
    QString c = digitado;
    // With the setting on, "12345678" becomes "1234567800000": eight characters, filled up to
    // thirteen. "1234567" is too short and "88881234" has the excluded prefix, so both stay as
    // typed, as does a code already thirteen or longer.
    if (oitoEDezesseis && c.size() > 7 && !c.startsWith(QLatin1String("8888")))
        while (c.size() <= 12)
            c += QLatin1Char('0');
    return c;
}

void TF_ConsProd::Consulta() {
    bool oito = false;
    // Without the main form, or with an empty settings table, the flag stays false and the code is
    // searched as typed.
    if (bde::Table* a = core::T_Inicial ? core::T_Inicial->T_AjusteSist : nullptr) {
        if (!a->Active()) a->Open();
        oito = !a->IsEmpty() && a->FieldByName(QStringLiteral("8e16Digitos")).AsBoolean();
    }
    if (!Produtos->Active()) Produtos->Open();
    const QString codigo = CodigoProcurado(Edit1->text(), oito);
    if (!codigo.isEmpty() && Produtos->FindKey({codigo})) {
        LabelCodigo->setText(Produtos->FieldByName(QStringLiteral("CODIGO")).AsString());
        LabelDescricao->setText(Produtos->FieldByName(QStringLiteral("NOME")).AsString());
        LabelUnidade->setText(Produtos->FieldByName(QStringLiteral("UNIDADE")).AsString());
        LabelMarca->setText(Produtos->FieldByName(QStringLiteral("REFERENCIA")).AsString());
        LabelPreco->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"),
                                             Produtos->FieldByName(QStringLiteral("PRECO_VEND")).AsFloat()));
    } else {
        // Clearing the labels keeps the previous product's price from standing beside a code that
        // was not found.
        for (QLabel* l : {LabelCodigo, LabelDescricao, LabelUnidade, LabelMarca, LabelPreco})
            l->clear();
        vcl::ShowMessage(QStringLiteral("Produto não encontrado !!!"));
    }
    // Emptied after a hit and a miss alike, so the exit handler finds nothing to search again.
    Edit1->clear();
    Edit1->setFocus();
}

} // namespace masterdata

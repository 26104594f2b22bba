#include "TelaFinanceira.h"
#include "Moldura.h"

#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupCombo.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace finance::tela {

int largura(QWidget* w, int caracteres) {
    return w->fontMetrics().averageCharWidth() * caracteres + 14;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    return botaoTela(pai, nome, texto, dica);
}

QLabel* rotulo(QWidget* pai, const QString& texto, QWidget* dono) {
    auto* l = new QLabel(texto, pai);
    if (dono) l->setBuddy(dono);
    return l;
}

QLabel* nome(QWidget* pai, const char* objeto, int caracteres) {
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(objeto));
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * caracteres);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFixedHeight(l->fontMetrics().height() + 8);
    return l;
}

vcl::TDBEdit* edit(QWidget* pai, const char* objeto, bde::DataSource* fonte, const char* campo,
                   int caracteres, bool somenteLeitura) {
    auto* e = new vcl::TDBEdit(pai);
    e->setObjectName(QLatin1String(objeto));
    e->SetDataSource(fonte);
    e->SetDataField(QLatin1String(campo));
    e->setFixedWidth(largura(e, caracteres));
    if (somenteLeitura) {
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

vcl::TwwDBLookupCombo* lookup(QWidget* pai, const char* objeto, bde::DataSource* fonte, const char* campo,
                              const QString& campoCodigo, std::vector<vcl::GridColumn> colunas,
                              int caracteres) {
    auto* c = new vcl::TwwDBLookupCombo(pai);
    c->setObjectName(QLatin1String(objeto));
    c->SetColumns(colunas);
    c->SetLookupField(campoCodigo);
    if (fonte) {
        c->SetDataSource(fonte);
        c->SetDataField(QLatin1String(campo));
    }
    c->setFixedWidth(largura(c, caracteres));
    return c;
}

} // namespace finance::tela

/*
 * Prepares line edits that the dialogs create themselves: a handler raises typed text to capitals,
 * and a small style replaces the mask character. The user name and password variants combine these
 * with their length limits.
 */
#include "CampoSenha.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace core {

namespace {

// Answers only the mask character and passes every other hint to the base style, so the edit
// otherwise looks as before.
class MascaraDeSenha : public QProxyStyle {
public:
    explicit MascaraDeSenha(QChar mascara) : m_mascara(mascara) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retorno) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return m_mascara.unicode();
        return QProxyStyle::styleHint(hint, option, widget, retorno);
    }

private:
    QChar m_mascara;
};

} // namespace

void Maiusculas(QLineEdit* edit, int tamanho) {
    if (tamanho > 0) edit->setMaxLength(tamanho);
    // textEdited fires for the user's changes and not for setText, so the correction below does
    // not call this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        const QString alto = texto.toUpper();
        if (alto == texto) return;
        // setText moves the cursor to the end; without this, a letter typed mid-word would throw
        // it there.
        const int cursor = edit->cursorPosition();
        edit->setText(alto);
        edit->setCursorPosition(cursor);
    });
}

void CampoSenha(QLineEdit* edit, QChar mascara) {
    // A style of the edit's own: a style sheet's mask character is lost under the main form's sheet.
    auto* estilo = new MascaraDeSenha(mascara);
    // setStyle does not take ownership, so the edit is made the parent and frees the style with
    // itself.
    estilo->setParent(edit);
    edit->setStyle(estilo);
    edit->setEchoMode(QLineEdit::Password);
}

void NomeDeUsuario(QLineEdit* edit) {
    Maiusculas(edit, kTamanhoNomeUsuario);
}

void SenhaDeUsuario(QLineEdit* edit, QChar mascara) {
    Maiusculas(edit, kTamanhoSenhaUsuario);
    CampoSenha(edit, mascara);
}

QString RegraDaSenha() {
    return QStringLiteral("A senha tem até %1 caracteres; letras maiúsculas e minúsculas valem o mesmo.")
        .arg(kTamanhoSenhaUsuario);
}

void MostraFoco(QWidget* janela) {
    janela->setAttribute(Qt::WA_KeyboardFocusChange, true);
}

} // namespace core

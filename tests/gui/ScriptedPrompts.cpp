/*
 * A test double for the prompts interface that records every message, file dialog and find dialog
 * it is asked for in public vectors, and answers each from the front of a deque the test has
 * filled. Open, save and folder dialogs all draw on the single fileNames queue. Input boxes draw
 * on texts, and find dialogs draw on findRequests. Answers are used up in the order they are asked
 * for, so a test must queue them in the order the code under test will ask.
 */
#include "ScriptedPrompts.h"

namespace mw::test {

gui::PromptButton ScriptedPrompts::message(const QString& title, const QString& text,
                                           gui::PromptIcon icon, unsigned buttons,
                                           unsigned defaultButton) {
    // The question is stored before the answer is chosen, so it is recorded even when no answer is
    // queued.
    questions.push_back({title, text, icon, buttons, defaultButton});
    if (!answers.empty()) {
        const gui::PromptButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // With no scripted answer, the first of Cancel, No and Ok found in the buttons mask is
    // returned. For example, Yes|No gives No and Ok|Cancel gives Cancel. If none of these three is
    // set, the result is Ok.
    for (const gui::PromptButton last : {gui::Cancel, gui::No, gui::Ok})
        if (buttons & last)
            return last;
    return gui::Ok;
}

namespace {
// An empty queue gives nullopt, just like a queued nullopt, but only the queued one uses up an
// entry.
std::optional<QString> next(std::deque<std::optional<QString>>& queue) {
    if (queue.empty())
        return std::nullopt;
    auto value = queue.front();
    queue.pop_front();
    return value;
}
} // namespace

std::optional<QString> ScriptedPrompts::openFileName(const QString& title, const QString& folder,
                                                     const QString& filter) {
    dialogs.push_back({title, folder, filter});
    return next(fileNames);
}

std::optional<QString> ScriptedPrompts::saveFileName(const QString& title, const QString& suggested,
                                                     const QString& filter, const QString&) {
    // The fourth argument is ignored, and the suggested name is stored in the Dialog's folder
    // field.
    dialogs.push_back({title, suggested, filter});
    return next(fileNames);
}

std::optional<QString> ScriptedPrompts::folderName(const QString& title, const QString& folder) {
    // A folder dialog records an empty filter.
    dialogs.push_back({title, folder, QString()});
    return next(fileNames);
}

std::optional<workspace::FindRequest>
ScriptedPrompts::findOrReplace(bool replace, const workspace::FindOptions& initial) {
    findDialogs.emplace_back(replace, initial);
    if (findRequests.empty())
        return std::nullopt;
    auto request = findRequests.front();
    findRequests.pop_front();
    return request;
}

// Input boxes are not recorded; only their answer is taken.
std::optional<QString> ScriptedPrompts::inputText(const QString&, const QString&, const QString&) {
    return next(texts);
}

bool ScriptedPrompts::openUrl(const QString& url) {
    openedUrls.append(url);
    return true;
}

bool ScriptedPrompts::showInFileManager(const QString& path) {
    shownInFileManager.append(path);
    // The path is recorded whether or not the test has set fileManagerFails.
    return !fileManagerFails;
}

QStringList ScriptedPrompts::titles() const {
    QStringList result;
    for (const Question& question : questions)
        result.append(question.title);
    return result;
}

} // namespace mw::test

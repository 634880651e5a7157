-- SPDX-License-Identifier: MIT
-- A user's Neovim session with the language server, headless: opens a
-- program, waits for its diagnostics, asks for a hover, the definition and
-- the references of a name, completes a line, renames a variable, applies
-- quick fixes and formats the buffer, each through Neovim's own client.
-- What it sees goes to the transcript that the test compares.
--   BLOCKLANG=... PROGRAM=... TRANSCRIPT=... nvim --headless --clean -n -c 'luafile session.lua'
local blocklang = os.getenv("BLOCKLANG")
local program = os.getenv("PROGRAM")
local transcriptPath = os.getenv("TRANSCRIPT")
local lines = {}

local function say(format, ...)
  table.insert(lines, string.format(format, ...))
end

local function finish(status)
  local file = io.open(transcriptPath, "w")
  file:write(table.concat(lines, "\n") .. "\n")
  file:close()
  vim.cmd(status == 0 and "qall!" or "cquit!")
end

local function expect(condition, what)
  if not condition then
    say("FAILED: %s", what)
    finish(1)
  end
end

local function waitFor(what, condition)
  expect(vim.wait(60000, condition, 20), "timed out waiting for " .. what)
end

vim.cmd("edit " .. vim.fn.fnameescape(program))
local buffer = vim.api.nvim_get_current_buf()
local clientId = vim.lsp.start_client({
  name = "blocklang",
  cmd = { blocklang, "--lsp" },
  root_dir = vim.fn.fnamemodify(program, ":h"),
})
expect(clientId ~= nil, "the server starts")
vim.lsp.buf_attach_client(buffer, clientId)
local client = vim.lsp.get_client_by_id(clientId)
waitFor("initialize", function() return client.initialized end)

local function bufferText()
  return vim.api.nvim_buf_get_lines(buffer, 0, -1, false)
end

local function showBuffer(title)
  say("%s:", title)
  for _, text in ipairs(bufferText()) do
    say("  |%s", text)
  end
end

local function at(line, character)
  return {
    textDocument = { uri = vim.uri_from_bufnr(buffer) },
    position = { line = line, character = character },
  }
end

local function ask(method, params)
  local replies = vim.lsp.buf_request_sync(buffer, method, params, 5000)
  expect(replies and replies[clientId], method .. " is answered")
  expect(not replies[clientId].err, method .. " succeeds")
  return replies[clientId].result
end

local function place(range)
  return string.format("%d:%d-%d:%d", range.start.line + 1, range.start.character + 1,
    range["end"].line + 1, range["end"].character + 1)
end

local severities = { "error", "warning", "info", "hint" }
local function showDiagnostics()
  local found = vim.diagnostic.get(buffer)
  table.sort(found, function(a, b) return a.lnum < b.lnum or (a.lnum == b.lnum and a.col < b.col) end)
  for _, diagnostic in ipairs(found) do
    say("diagnostic %d:%d %s [%s] %s", diagnostic.lnum + 1, diagnostic.col + 1,
      severities[diagnostic.severity], diagnostic.source or "", diagnostic.message)
  end
end

waitFor("diagnostics", function() return #vim.diagnostic.get(buffer) > 0 end)
showDiagnostics()

say("hover on total, line 5:")
for _, text in ipairs(vim.split(ask("textDocument/hover", at(4, 11)).contents.value, "\n")) do
  say("  %s", text)
end

local definition = ask("textDocument/definition", at(4, 18))
say("definition of half: %s", place(definition.range))

local params = at(7, 7)
params.context = { includeDeclaration = true }
local places = {}
for _, location in ipairs(ask("textDocument/references", params)) do
  table.insert(places, place(location.range))
end
say("references of total: %s", table.concat(places, " "))

vim.api.nvim_buf_set_lines(buffer, 6, 6, false, { "  PRINT " })
local completion = ask("textDocument/completion", at(6, 8))
local items = {}
for _, item in ipairs(completion.items or completion) do
  table.insert(items, item.label .. " " .. (item.detail or ""))
end
say("completion after PRINT on line 7: %s", table.concat(items, ", "))
vim.api.nvim_buf_set_lines(buffer, 6, 7, false, {})

vim.api.nvim_win_set_cursor(0, { 2, 5 })
vim.lsp.buf.rename("sum")
waitFor("the rename", function() return bufferText()[2]:find("sum") ~= nil end)
showBuffer("after renaming total to sum")

vim.api.nvim_win_set_cursor(0, { 6, 9 })
waitFor("fresh diagnostics", function()
  return #vim.diagnostic.get(buffer, { lnum = 5 }) > 0
end)
-- The user picks the first action that Neovim offers.
vim.ui.select = function(actions, options, choose)
  for index, action in ipairs(actions) do
    say("code action %d: %s", index, options.format_item(action))
  end
  choose(actions[1], 1)
end
vim.lsp.buf.code_action()
waitFor("the quick fix", function() return bufferText()[6]:find("2 %* 3") ~= nil end)
say("quick fix on line 6: %s", bufferText()[6])

-- The editor's tab options do not change the layout: tabs of 2 columns
-- still give the 4 spaces of `blocklang --format`.
vim.bo[buffer].shiftwidth = 2
vim.bo[buffer].tabstop = 2
vim.bo[buffer].expandtab = false
vim.lsp.buf.formatting_sync(nil, 5000)
showBuffer("after formatting with tabs of 2 columns")

waitFor("the diagnostics of the fixed program", function()
  return #vim.diagnostic.get(buffer) == 0
end)
say("diagnostics after the fixes: none")

-- A misspelt name and a failed VAR: each line shows its error, and the
-- note of the run's end hides nothing.
vim.api.nvim_buf_set_lines(buffer, -1, -1, false, { "PRINT smu", "VAR sum = 1", "PRINT sum" })
waitFor("the diagnostics of the added lines", function()
  return #vim.diagnostic.get(buffer) >= 3
end)
showDiagnostics()
vim.api.nvim_win_set_cursor(0, { 9, 7 })
vim.lsp.buf.code_action()
waitFor("the name's fix", function() return bufferText()[9] == "PRINT sum" end)
say("quick fix on line 9: %s", bufferText()[9])

vim.lsp.stop_client(clientId)
waitFor("the server to stop", function() return client.is_stopped() end)
say("server stopped")
finish(0)

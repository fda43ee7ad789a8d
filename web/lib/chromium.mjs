// Debian's Chromium, headless, with WebGL 2 on SwiftShader (the machines have no GPU): the one
// way the browser tests start a browser.
import puppeteer from 'puppeteer-core';

// `args`: more command-line switches; `profile`: a user data folder (a page's IndexedDB lives
// there, so a test that reloads or reopens keeps using the same one).
export function launchChromium({ args = [], profile, viewport = null } = {}) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...args],
    defaultViewport: viewport,
    protocolTimeout: 120000,
  });
}

// Shared by the browser tests and the browser benchmark: the site served on
// 127.0.0.1, Debian's Chromium (found on PATH or through $CHROMIUM; never a
// downloaded browser) started headless with WebGL on SwiftShader, and a page
// the size of a phone held sideways (780 x 360 CSS pixels at a pixel ratio of
// 2: a 1560 x 720 canvas) that takes touches.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {serve} from '../../scripts/web_serve.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'}).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

/// Starts the server and the browser (a phone's page unless `viewport` and
/// `deviceScaleFactor` say otherwise).
export async function startBrowser({site = path.join(root, 'build/web/site'), args = [],
                                    viewport = {width: 780, height: 360}, deviceScaleFactor = 2} = {}) {
  const server = await serve(site);
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'deepsea-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           ...args],
    viewport,
    deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  });
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  const close = async () => {
    await context.close();
    await new Promise((resolve) => server.close(resolve));
    fs.rmSync(userDataDir, {recursive: true, force: true});
  };
  return {context, url, close};
}
